#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/** The breadcrumb table for the views: `Breadcrumbs.items(route, arguments)`. */
class Breadcrumbs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The items of `route`, each a map with "label" and "route" (empty when the item leads nowhere). */
    Q_INVOKABLE [[nodiscard]] static QVariantList items(const QString &route, const QVariantMap &arguments = {});
};
