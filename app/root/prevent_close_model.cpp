/*
 * Drives the close-window dialog as a small state of open flag and form. requestClose captures the
 * event running at that moment and opens in the none form. The secondary button either escalates
 * to the test or shutdown form or ends the application. The primary button hides the window, or,
 * in the shutdown form, awaits the cancel before ending. Every change goes through setState, whose
 * single changed signal refreshes all the properties.
 */
#include "prevent_close_model.h"

#include "core/data/services/run_event/base_event.h"
#include "core/platform/log_categories.h"

PreventCloseModel::PreventCloseModel(RunningEvent running, QObject *parent) : QObject(parent), m_running(std::move(running))
{
}

QString PreventCloseModel::statusName() const
{
    switch (m_status) {
    case ApplicationClosingStatus::none: return QStringLiteral("none");
    case ApplicationClosingStatus::testInProgress: return QStringLiteral("testInProgress");
    case ApplicationClosingStatus::shutdownInProgress: return QStringLiteral("shutdownInProgress");
    }
    return {};
}

ClosingTexts PreventCloseModel::texts() const
{
    return closingTexts(m_status, m_event ? m_event->description() : QString());
}

void PreventCloseModel::setState(bool open, ApplicationClosingStatus status)
{
    m_open = open;
    m_status = status;
    emit changed();
}

void PreventCloseModel::requestClose()
{
    // The event is captured once here and kept until the next close request, so the later forms
    // describe the event seen when the dialog opened. An unset ongoing callback counts as no
    // event.
    m_event = m_running.ongoing ? m_running.ongoing() : nullptr;
    setState(true, ApplicationClosingStatus::none);
}

void PreventCloseModel::pressPrimary()
{
    (void)primary();
}

QCoro::Task<> PreventCloseModel::primary()
{
    if (m_status != ApplicationClosingStatus::shutdownInProgress) {
        setState(false, m_status);
        emit hideWindowRequested();
        co_return;
    }
    try {
        if (m_running.cancel) {
            auto cancelling = m_running.cancel();
            co_await cancelling;
        }
    } catch (const std::exception &error) {
        // The user asked to end the application: end it, but leave a trace of the shutdown that may still run.
        qCWarning(lcApp) << "The shutdown in progress could not be cancelled:" << error.what();
    }
    setState(false, m_status);
    emit quitRequested();
}

void PreventCloseModel::pressSecondary()
{
    // Only a press in the none form escalates. A press in an escalated form, with no event, or
    // with an event of another type closes the dialog and quits.
    if (m_status == ApplicationClosingStatus::none && m_event) {
        if (dynamic_cast<TestEvent *>(m_event.get())) {
            setState(true, ApplicationClosingStatus::testInProgress);
            return;
        }
        if (dynamic_cast<ShutdownEvent *>(m_event.get())) {
            setState(true, ApplicationClosingStatus::shutdownInProgress);
            return;
        }
    }
    setState(false, m_status);
    emit quitRequested();
}

void PreventCloseModel::dismiss()
{
    if (m_open) {
        setState(false, m_status);
    }
}
