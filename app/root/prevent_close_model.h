#pragma once

#include "application_closing_status.h"

#include <QObject>

#include <QCoroTask>

#include <functional>
#include <memory>

class BaseEvent;

/**
 * The close-window dialog: opened on a close request with the event in progress at that moment, in the `none`
 * form. Its buttons hide the window (the application keeps running), end the application, switch to the form
 * for a test or a shutdown in progress, or cancel that shutdown first.
 */
class PreventCloseModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    Q_PROPERTY(QString secondaryText READ secondaryText NOTIFY changed)

public:
    /** How the dialog reaches the action in progress (the event mediator's `ongoingEvent` and cancel). */
    struct RunningEvent {
        std::function<std::shared_ptr<BaseEvent>()> ongoing;
        std::function<QCoro::Task<>()> cancel;
    };

    explicit PreventCloseModel(RunningEvent running, QObject *parent = nullptr);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] ApplicationClosingStatus status() const { return m_status; }
    [[nodiscard]] QString statusName() const;
    [[nodiscard]] QString title() const { return texts().title; }
    [[nodiscard]] QString message() const { return texts().message; }
    [[nodiscard]] QString primaryText() const { return texts().primary; }
    [[nodiscard]] QString secondaryText() const { return texts().secondary; }

    /** A close request from the window frame: opens the dialog in the `none` form. */
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void pressPrimary();
    Q_INVOKABLE void pressSecondary();
    /** The dialog went away without a choice (Escape): the window stays as it is. */
    Q_INVOKABLE void dismiss();

    /** The primary button, awaitable (tests). */
    [[nodiscard]] QCoro::Task<> primary();

signals:
    void changed();
    /** Hide the window; every service keeps running. */
    void hideWindowRequested();
    /** End the application. */
    void quitRequested();

private:
    [[nodiscard]] ClosingTexts texts() const;
    void setState(bool open, ApplicationClosingStatus status);

    RunningEvent m_running;
    std::shared_ptr<BaseEvent> m_event;
    ApplicationClosingStatus m_status = ApplicationClosingStatus::none;
    bool m_open = false;
};
