#pragma once

#include <QObject>

#include <QCoroTask>

#include <memory>

class AppThemeService;

/**
 * The theme the window shows. Starts loading; once loaded it carries the dark flag. A failed load leaves it
 * loading (the window keeps its progress indicator). Toggling works only once loaded.
 */
class AppThemeBloc : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY stateChanged)

public:
    explicit AppThemeBloc(std::shared_ptr<AppThemeService> service, QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool dark() const { return m_dark; }

    /** LoadAppThemeEvent. */
    Q_INVOKABLE void load();
    /** ToggleAppThemeEvent. */
    Q_INVOKABLE void toggle();
    /** Stops taking events (release of the registry). */
    void close() { m_closed = true; }

    /** The same events, awaitable (tests). */
    QCoro::Task<> loadTheme();
    QCoro::Task<> toggleTheme();

signals:
    void stateChanged();

private:
    std::shared_ptr<AppThemeService> m_service;
    bool m_loaded = false;
    bool m_dark = true;
    bool m_closed = false;
};
