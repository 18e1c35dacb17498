#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

/** One item of the breadcrumb: its label and the route it leads to (empty: a heading that leads nowhere). */
struct BreadcrumbItem {
    QString label;
    QString route;

    bool operator==(const BreadcrumbItem &) const = default;
};

/**
 * The breadcrumb of a route, empty for a route that has none (the start screen included). Routes match with or
 * without their trailing "/". The task editor's route carries the task id, either in the path
 * ("/scheduled_task_list/edit_tasks/12") or as "id" in `arguments`.
 */
[[nodiscard]] std::vector<BreadcrumbItem> breadcrumbItems(const QString &route, const QVariantMap &arguments = {});
