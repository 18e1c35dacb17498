/*
 * Checks the breadcrumb trail built for each route. A table of routes, optional arguments and
 * expected items is run through breadcrumbItems, and described flattens each result to text so one
 * comparison covers labels and link targets. Root, empty, unknown and malformed routes give no
 * items.
 */
#include "core/ui/indicators/breadcrumb_items.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

/** The items as "label" or "label → route". */
QStringList described(const std::vector<BreadcrumbItem> &items)
{
    // An item with an empty route is written as its label alone. For example, {"Painel de
    // Controle", ""} becomes "Painel de Controle", while a linked item gains " → " and its route.
    QStringList out;
    for (const BreadcrumbItem &item : items)
        out << (item.route.isEmpty() ? item.label : item.label + QStringLiteral(" → ") + item.route);
    return out;
}

} // namespace

TEST(BreadcrumbItems, EachRouteHasItsItems)
{
    struct Case {
        const char *route;
        QVariantMap arguments;
        QStringList items;
    };
    const QString panel = QStringLiteral("Painel de Controle");
    const QString settings = QStringLiteral("Configurações");
    const QString taskList = QStringLiteral("Lista de Tarefas Agendadas → /scheduled_task_list/");
    // A trailing slash on the route is optional. Some links drop it ("/events_and_failures"),
    // while the task list keeps it. For edit_tasks, an id in the path wins ("12"); otherwise the
    // "id" argument is used (7); with neither, the link ends in a bare slash. A non-numeric id
    // such as "abc", or an id after a route that takes none, gives no trail.
    const Case cases[] = {
        {"/", {}, {}},
        {"", {}, {}},
        {"/block_monitoring/", {}, {"Monitoramento por Blocos"}},
        {"/block_monitoring", {}, {"Monitoramento por Blocos"}},
        {"/scheduled_task_list/", {}, {panel, taskList}},
        {"/scheduled_task_list/schedule_tasks/", {},
         {panel, taskList, "Agendar Tarefas → /scheduled_task_list/schedule_tasks/"}},
        {"/scheduled_task_list/edit_tasks/12", {}, {panel, taskList, "Editar Tarefa → /scheduled_task_list/edit_tasks/12"}},
        {"/scheduled_task_list/edit_tasks/", {{"id", 7}}, {panel, taskList, "Editar Tarefa → /scheduled_task_list/edit_tasks/7"}},
        {"/scheduled_task_list/edit_tasks/", {}, {panel, taskList, "Editar Tarefa → /scheduled_task_list/edit_tasks/"}},
        {"/scheduled_task_list/edit_tasks/abc", {}, {}},
        {"/events_and_failures/", {}, {panel, "Histórico de Eventos e Falhas → /events_and_failures"}},
        {"/status_history", {}, {panel, "Histórico do UPS → /status_history"}},
        {"/autonomy_test/", {}, {panel, "Histórico de Testes de Autonomia → /autonomy_test"}},
        {"/ups_history_management/", {}, {settings, "Gestão do Histórico do UPS → /ups_history_management"}},
        {"/server/", {}, {settings, "Conexão com Servidores → /server"}},
        {"/snmp/", {}, {settings, "Configuração SNMP → /snmp"}},
        {"/remote_connection/", {}, {settings, "Conexão Remota → /remote_connection"}},
        {"/sentrex/", {}, {settings, "Conexão Sentrex → /sentrex"}},
        {"/email_server/", {}, {settings, "Alertas por E-mail → /email_server"}},
        {"/telegram/", {}, {settings, "Alertas por Telegram → /telegram"}},
        {"/shutdown/", {}, {settings, "Shutdown → /shutdown"}},
        {"/proxy/", {}, {settings, "Proxy do Servidor → /proxy"}},
        {"/status_history/12", {}, {}},
        {"/unknown/", {}, {}},
    };
    for (const Case &c : cases) {
        // Names the route of a failing case.
        SCOPED_TRACE(c.route);
        EXPECT_EQ(described(breadcrumbItems(QString::fromUtf8(c.route), c.arguments)), c.items);
    }
}
