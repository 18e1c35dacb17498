/*
 * Holds the screens as one static table, built on first use and looked up by path. findRoute
 * normalises the path before a linear search, and routeTableForQml copies the text fields into
 * maps for the views. Only the first two entries have a view and module hooks; the others keep an
 * empty view and null function pointers.
 */
#include "routes.h"

#include "block_monitoring/monitor_module.h"
#include "ups_status_monitoring/ups_status_monitoring_module.h"

#include <QVariantMap>

const std::vector<Route> &routeTable()
{
    // Pages of screens that are not built yet show a placeholder.
    static const std::vector<Route> table = {
        {"/", "UpsStatusMonitoringModule", "UpsStatusMonitoringPage",
         "ups_status_monitoring/UpsStatusMonitoringPage.qml", &UpsStatusMonitoringModule::registerServices,
         &UpsStatusMonitoringModule::bloc},
        {"/block_monitoring", "MonitorModule", "BlockMonitoringPage", "block_monitoring/BlockMonitoringPage.qml",
         &MonitorModule::registerServices, &MonitorModule::bloc},
        {"/scheduled_task_list", "ScheduledTaskListModule", "ScheduledTaskListPage"},
        {"/events_and_failures", "EventsAndFailuresModule", "EventsAndFailuresPage"},
        {"/status_history", "StatusHistoryModule", "StatusHistoryPage"},
        {"/autonomy_test", "AutonomyTestModule", "AutonomyTestPage"},
        {"/ups_history_management", "UpsHistoryManagementModule", "UpsHistoryManagementPage"},
        {"/server", "ServerModule", "ServerPage"},
        {"/snmp", "SnmpModule", "SnmpPage"},
        {"/remote_connection", "RemoteConnectionModule", "RemoteConnectionPage"},
        {"/sentrex", "SentrexModule", "SentrexPage"},
        {"/email_server", "EmailServerModule", "EmailServerPage"},
        {"/telegram", "TelegramModule", "TelegramPage"},
        {"/shutdown", "ShutdownModule", "ShutdownPage"},
        {"/proxy", "ProxyModule", "ProxyPage"},
    };
    return table;
}

const Route *findRoute(const QString &path)
{
    QString wanted = path;
    // Trailing slashes are stripped but a lone "/" is kept. So "/snmp//" finds "/snmp" and "/"
    // still finds the start screen. Beyond that, matching is exact and case-sensitive.
    while (wanted.size() > 1 && wanted.endsWith(QLatin1Char('/'))) {
        wanted.chop(1);
    }
    for (const Route &route : routeTable()) {
        if (route.path == wanted) {
            // A pointer into the static table, valid for the rest of the run.
            return &route;
        }
    }
    return nullptr;
}

QVariantList routeTableForQml()
{
    QVariantList list;
    for (const Route &route : routeTable()) {
        list.append(QVariantMap{{"path", route.path}, {"module", route.module}, {"page", route.page}, {"view", route.view}});
    }
    return list;
}
