/*
 * Wraps a tray icon and its context menu, turning menu entries and clicks on the icon into three
 * window signals. Both Qt objects are built in the constructor and held by unique pointers.
 * Whether a tray exists is read once there, and show() only shows the icon when it does. The test
 * helpers read and run the menu by entry text.
 */
#include "system_tray.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

SystemTray::SystemTray(QObject *parent)
    : QObject(parent), m_available(QSystemTrayIcon::isSystemTrayAvailable()), m_menu(std::make_unique<QMenu>()),
      m_icon(std::make_unique<QSystemTrayIcon>())
{
    m_menu->setTitle(QStringLiteral("Voltara"));
    connect(m_menu->addAction(QStringLiteral("Abrir")), &QAction::triggered, this, &SystemTray::showWindowRequested);
    connect(m_menu->addAction(QStringLiteral("Minimizar")), &QAction::triggered, this,
            &SystemTray::hideWindowRequested);
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Fechar")), &QAction::triggered, this, &SystemTray::quitRequested);

    m_icon->setIcon(QIcon(QString::fromLatin1(iconAsset)));
    m_icon->setToolTip(QStringLiteral("Voltara"));
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A single click or a double click shows the window; the right click is left to the
        // context menu set above.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            emit showWindowRequested();
        }
    });
}

SystemTray::~SystemTray()
{
    m_icon->hide();
}

void SystemTray::show()
{
    if (m_available) {
        m_icon->show();
    }
}

QStringList SystemTray::menuTexts() const
{
    QStringList texts;
    for (const QAction *action : m_menu->actions()) {
        texts.append(action->isSeparator() ? QString() : action->text());
    }
    return texts;
}

void SystemTray::trigger(const QString &text)
{
    for (QAction *action : m_menu->actions()) {
        // Every non-separator entry with that text runs, not only the first.
        if (!action->isSeparator() && action->text() == text) {
            action->trigger();
        }
    }
}
