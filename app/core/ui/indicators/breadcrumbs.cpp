/*
 * Exposes breadcrumbItems to QML, turning each item, in the same order, into a map with "label"
 * and "route" keys.
 */
#include "breadcrumbs.h"

#include "breadcrumb_items.h"

QVariantList Breadcrumbs::items(const QString &route, const QVariantMap &arguments)
{
    QVariantList list;
    for (const BreadcrumbItem &item : breadcrumbItems(route, arguments))
        list.append(QVariantMap{{QStringLiteral("label"), item.label}, {QStringLiteral("route"), item.route}});
    return list;
}
