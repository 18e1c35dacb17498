#pragma once

#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

/**
 * The tray icon that keeps a hidden window reachable: a left click shows the window, a right click opens the menu
 * "Abrir", "Minimizar", a separator and "Fechar". Where the desktop has no tray, `available()` is false and the
 * window must not hide on close (there would be no way back).
 */
class SystemTray final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    static constexpr const char *iconAsset = ":/qt/qml/Voltara/assets/images/system_tray_icon.ico";

    explicit SystemTray(QObject *parent = nullptr);
    ~SystemTray() override;

    /** Whether the desktop shows tray icons; checked once, at start. */
    [[nodiscard]] bool available() const { return m_available; }
    /** Shows the icon; does nothing without a tray. */
    void show();

    /** The menu entries in order, a separator as an empty text (tests). */
    [[nodiscard]] QStringList menuTexts() const;
    /** Runs the menu entry with that text (tests). */
    void trigger(const QString &text);

signals:
    void showWindowRequested();
    void hideWindowRequested();
    void quitRequested();

private:
    bool m_available = false;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};
