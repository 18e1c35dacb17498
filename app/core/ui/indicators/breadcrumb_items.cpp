/*
 * Maps a route, and for the task editor also its arguments, to the breadcrumb items shown for it.
 * breadcrumbItems first normalises the route so that it has one leading and one trailing slash. It
 * then tries the fixed routes in order: block monitoring, the task list, the scheduling screen,
 * the task editor (through editedTask) and finally the kGroupedScreens table. Headings carry an
 * empty route so they lead nowhere, and a route that matches nothing yields an empty list.
 */
#include "breadcrumb_items.h"

#include <QRegularExpression>

#include <array>
#include <optional>
#include <utility>

namespace {

const QString kControlPanel = QStringLiteral("Painel de Controle");
const QString kSettings = QStringLiteral("Configurações");
// Kept with its trailing slash, so it works both as a match key against normalised routes and as
// the task-list item's target.
const QString kTaskListRoute = QStringLiteral("/scheduled_task_list/");
// The trailing slash makes the task id start right after this prefix, which editedTask strips off.
const QString kEditTasksRoute = QStringLiteral("/scheduled_task_list/edit_tasks/");

/** Screens whose breadcrumb is a group heading and the screen itself. */
struct GroupedScreen {
    // Written with both slashes so it compares equal to a normalised key; target has no trailing
    // slash.
    const char *route;
    // Refers to kControlPanel or kSettings, which are defined above the table in this file, so
    // they are constructed before the table reads them.
    const QString &group;
    const char *label;
    const char *target;
};

// Routes are distinct, so at most one entry matches and the order of entries does not matter.
const std::array<GroupedScreen, 12> kGroupedScreens = {{
    {"/events_and_failures/", kControlPanel, "Histórico de Eventos e Falhas", "/events_and_failures"},
    {"/status_history/", kControlPanel, "Histórico do UPS", "/status_history"},
    {"/autonomy_test/", kControlPanel, "Histórico de Testes de Autonomia", "/autonomy_test"},
    {"/ups_history_management/", kSettings, "Gestão do Histórico do UPS", "/ups_history_management"},
    {"/server/", kSettings, "Conexão com Servidores", "/server"},
    {"/snmp/", kSettings, "Configuração SNMP", "/snmp"},
    {"/remote_connection/", kSettings, "Conexão Remota", "/remote_connection"},
    {"/sentrex/", kSettings, "Conexão Sentrex", "/sentrex"},
    {"/email_server/", kSettings, "Alertas por E-mail", "/email_server"},
    {"/telegram/", kSettings, "Alertas por Telegram", "/telegram"},
    {"/shutdown/", kSettings, "Shutdown", "/shutdown"},
    {"/proxy/", kSettings, "Proxy do Servidor", "/proxy"},
}};

/** The route with one leading and one trailing "/". */
QString normalised(QString route)
{
    // For example, "snmp" becomes "/snmp/", and an empty route becomes "/", which the second check
    // then leaves alone.
    if (!route.startsWith(QLatin1Char('/')))
        route.prepend(QLatin1Char('/'));
    if (!route.endsWith(QLatin1Char('/')))
        route.append(QLatin1Char('/'));
    return route;
}

/** The task id of the editor's route, from the path or else from the arguments; none when the route is another. */
std::optional<QString> editedTask(const QString &route, const QVariantMap &arguments)
{
    // Only called with a normalised key, so the prefix test also accepts an input given without
    // its trailing slash.
    if (!route.startsWith(kEditTasksRoute))
        return std::nullopt;
    // For "/scheduled_task_list/edit_tasks/12/" this gives "12/", and the chop leaves "12"; the
    // bare prefix gives an empty string, which chop leaves empty.
    QString id = route.mid(kEditTasksRoute.size());
    id.chop(1); // the trailing "/"
    // Allows the empty string, but something like "12/x" or "abc" fails, so such a route falls
    // through to the table and ends with no breadcrumb.
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    if (!digits.match(id).hasMatch())
        return std::nullopt;
    // A missing "id" argument converts to an empty string, so the editor item then leads to the
    // bare prefix.
    if (id.isEmpty())
        id = arguments.value(QStringLiteral("id")).toString();
    return id;
}

} // namespace

std::vector<BreadcrumbItem> breadcrumbItems(const QString &route, const QVariantMap &arguments)
{
    // Normalising lets "/snmp" and "snmp/" find the same entry as "/snmp/".
    const QString key = normalised(route);
    const BreadcrumbItem taskList{QStringLiteral("Lista de Tarefas Agendadas"), kTaskListRoute};

    if (key == QLatin1String("/block_monitoring/"))
        return {{QStringLiteral("Monitoramento por Blocos"), QString()}};
    if (key == kTaskListRoute)
        return {{kControlPanel, QString()}, taskList};
    // The two task screens live under the task list: their own items lead to their full routes.
    if (key == QLatin1String("/scheduled_task_list/schedule_tasks/"))
        return {{kControlPanel, QString()}, taskList, {QStringLiteral("Agendar Tarefas"), key}};
    // The editor item's route has no trailing slash, for example kEditTasksRoute + "12".
    if (const std::optional<QString> id = editedTask(key, arguments))
        return {{kControlPanel, QString()}, taskList, {QStringLiteral("Editar Tarefa"), kEditTasksRoute + *id}};
    for (const GroupedScreen &screen : kGroupedScreens) {
        if (key == QLatin1String(screen.route))
            return {{screen.group, QString()}, {QString::fromUtf8(screen.label), QString::fromUtf8(screen.target)}};
    }
    // Also reached for the start screen "/".
    return {};
}
