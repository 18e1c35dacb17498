#pragma once

#include "app_design.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * Holds the design the whole window draws with. The shell sets `dark` from the theme; every control reads
 * `DesignSystem.design`, which changes (and so rebuilds its dependants) only when a different design is chosen.
 * Also fixes the window-width classes by which screens scale texts and icons.
 */
class DesignSystem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY designChanged)
    Q_PROPERTY(AppDesign *design READ design NOTIFY designChanged)

public:
    explicit DesignSystem(QObject *parent = nullptr);

    [[nodiscard]] bool dark() const { return m_design->isDark(); }
    void setDark(bool dark);
    [[nodiscard]] AppDesign *design() const { return m_design; }

    /** "large" from 1920 logical pixels, "medium" from 1024, "small" below. */
    Q_INVOKABLE [[nodiscard]] static QString widthClass(qreal windowWidth);

signals:
    void designChanged();

private:
    AppDesign *m_design;
};
