/*
 * Gates, follows and records the UPS actions. executeEvent refuses an action while the stack holds
 * one or the last status says the UPS is turning off. Otherwise it pushes the action, starts it
 * without waiting and hands it to track, which follows it through the test or shutdown tracker and
 * pops it at the end. cancelLastEvent pops first, so that tracking then finds nothing to pop. The
 * trackers call back into notify and save, and restore puts a stored test back on the stack at
 * construction.
 */
#include "event_mediator.h"

#include "events_and_failures_saving_handler_service.h"
#include "shutdown_tracking_service.h"
#include "test_tracking_service.h"

#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/data/services/notifiers/notification_mediator.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"
#include "core/utils/date_formats.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

// Failures of a started action are only logged, as nothing awaits it.
QCoro::Task<> runAction(std::shared_ptr<BaseEvent> event)
{
    try {
        co_await event->call();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << event->description() << "could not be started:" << e.what();
    }
}

QCoro::Task<> cancelAction(std::shared_ptr<BaseEvent> event)
{
    try {
        co_await event->cancel();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << event->description() << "could not be cancelled:" << e.what();
    }
}

// Accepts the row time format or ISO 8601 with milliseconds; anything else makes restore give up.
std::optional<QDateTime> parseStart(const QString &text)
{
    if (auto parsed = DateFormats::parseRowTime(text))
        return parsed;
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso;
    return std::nullopt;
}

} // namespace

EventMediator::EventMediator(std::shared_ptr<TestTrackingService> testTracker,
                             std::shared_ptr<ShutdownTrackingService> shutdownTracker,
                             std::shared_ptr<EventsAndFailuresSavingHandlerService> savingHandler,
                             std::shared_ptr<GetStatusService> status,
                             std::shared_ptr<NotificationMediator> notifications, std::shared_ptr<LocalStorage> storage,
                             std::shared_ptr<Clock> clock, UpsActions actions, QObject *parent)
    : QObject(parent),
      m_testTracker(std::move(testTracker)),
      m_shutdownTracker(std::move(shutdownTracker)),
      m_savingHandler(std::move(savingHandler)),
      m_status(std::move(status)),
      m_notifications(std::move(notifications)),
      m_storage(std::move(storage)),
      m_clock(std::move(clock)),
      m_actions(std::move(actions))
{
    // The trackers get a back reference for notify and save; restore starts here and runs on
    // without being awaited.
    m_testTracker->setMediator(this);
    m_shutdownTracker->setMediator(this);
    restore();
}

EventMediator::~EventMediator()
{
    // Cleared so that the trackers never call a destroyed mediator.
    m_testTracker->setMediator(nullptr);
    m_shutdownTracker->setMediator(nullptr);
}

// Day and month have no leading zero; the time is 24-hour with two-digit fields.
QString EventMediator::blockedValue(const QString &description, const QDateTime &at)
{
    return description + QStringLiteral(" agendado para data ") + at.toString(QStringLiteral("d/M/yyyy"))
        + QStringLiteral(" e horário ") + at.toString(QStringLiteral("HH:mm"));
}

// A minutes test is stored as {"<name>":{"eventStart":<start>,"minutes":N}} and any other test as
// {"<name>":<start>}; restore reads both forms back.
QString EventMediator::ongoingEventText(const TestEvent &test, const QDateTime &start)
{
    const QString startText = DateFormats::scheduledTime(start);
    QJsonObject object;
    if (const auto *minutes = dynamic_cast<const MinutesTestEvent *>(&test)) {
        // Object members are written in key order, which is the order wanted here.
        object.insert(ScheduleEvents::name(test.scheduleEvent()),
                      QJsonObject{{QStringLiteral("eventStart"), startText},
                                  {QStringLiteral("minutes"), minutes->minutes()}});
    } else {
        object.insert(ScheduleEvents::name(test.scheduleEvent()), startText);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void EventMediator::startDetached(std::shared_ptr<BaseEvent> event)
{
    // The task is discarded, so executeEvent does not wait for the action to finish.
    runAction(std::move(event));
}

QCoro::Task<> EventMediator::executeEvent(std::shared_ptr<BaseEvent> event)
{
    if (!event)
        co_return;
    // Beep events skip the gate: they are neither refused, pushed nor followed.
    if (auto beep = std::dynamic_pointer_cast<BeepEvent>(event)) {
        // Read before the action resets its target state.
        auto *toggle = dynamic_cast<ToggleBeepEvent *>(beep.get());
        co_await beep->call();
        if (toggle && !toggle->lastRunToggled())
            co_return; // already in the wanted state: nothing sent, nothing recorded
        co_await m_savingHandler->save(beep, QString(), false);
        co_return;
    }

    const std::optional<StatusModel> latest = m_status->latestStatus();
    // With no status read yet, the UPS is not taken as turning off.
    const bool turningOff = latest && latest->isTurningOff();
    if (m_stack.isNotEmpty() || turningOff) {
        qCInfo(lcEvents) << event->description() << "refused: another action runs or the UPS is turning off";
        const QString value = blockedValue(event->description(), m_clock->now());
        // Recorded as a failure, then notified with the description and the current time.
        co_await m_savingHandler->save(event, EventTypes::alertDescription(EventType::blockedEvent), true);
        co_await m_notifications->call(Event(EventType::blockedEvent, value));
        co_return;
    }

    // Checked and pushed in one step: a second call right after this one is refused.
    m_stack.push(event);
    ++m_pushes;
    emit ongoingEventChanged(event);
    startDetached(event);
    // Not awaited: executeEvent returns once the action is on the stack and tracking has begun.
    track(event, std::nullopt);
}

QCoro::Task<> EventMediator::track(std::shared_ptr<BaseEvent> event, std::optional<QDateTime> startTime)
{
    QPointer<EventMediator> self(this);
    // The push number at entry. If an action is cancelled and another pushed while this one is
    // followed, m_pushes has moved on (say from 1 to 2), and the newer action is left on the
    // stack.
    const quint64 push = m_pushes;
    try {
        // An event that is neither a test nor a shutdown is not followed, so it is popped as soon
        // as this block ends.
        if (auto test = std::dynamic_pointer_cast<TestEvent>(event)) {
            auto following = m_testTracker->call(test, startTime);
            co_await following;
        } else if (auto shutdown = std::dynamic_pointer_cast<ShutdownEvent>(event)) {
            auto following = m_shutdownTracker->call(shutdown);
            co_await following;
        }
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "following" << event->description() << "failed:" << e.what();
    }
    if (!self || !m_stack.isNotEmpty() || m_pushes != push)
        co_return; // cancelled (and maybe replaced) meanwhile
    emit ongoingEventChanged(nullptr);
    m_stack.pop();
    try {
        // Removed after every followed event ends, shutdowns included; a failure is only logged.
        co_await m_storage->remove(kOngoingEventKey);
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "running test key not removed:" << e.what();
    }
}

QCoro::Task<> EventMediator::notify(std::shared_ptr<BaseEvent> event, Event outcome)
{
    // unknownTestResult is never recorded as a failure, whatever isFailure says of it.
    const bool isFailure = outcome.type != EventType::unknownTestResult && EventTypes::isFailure(outcome.type);
    // Copied before the first await, so the second step reads no member of this object.
    const std::shared_ptr<NotificationMediator> notifications = m_notifications;
    co_await m_savingHandler->save(event, EventTypes::alertDescription(outcome.type), isFailure);
    co_await notifications->call(outcome);
}

QCoro::Task<> EventMediator::save(std::shared_ptr<TestEvent> test, QDateTime startTime)
{
    co_await m_storage->set(kOngoingEventKey, ongoingEventText(*test, startTime));
}

QCoro::Task<> EventMediator::cancelLastEvent()
{
    // Popped before anything is awaited, so the tracking of this action finds the stack empty or
    // m_pushes changed and does not pop again.
    std::shared_ptr<BaseEvent> event = m_stack.pop();
    if (!event)
        co_return;
    // Not awaited; a failed cancel is only logged.
    cancelAction(event);
    emit ongoingEventChanged(nullptr);

    Event outcome;
    // A test's outcome type comes from its own canceled(); any other kind of event is cancelled
    // without being recorded or notified.
    if (auto test = std::dynamic_pointer_cast<TestEvent>(event)) {
        m_testTracker->cancel();
        co_await m_storage->remove(kOngoingEventKey);
        outcome = Event(test->canceled(), test->outcomeValue());
    } else if (std::dynamic_pointer_cast<ShutdownEvent>(event)) {
        m_shutdownTracker->cancel();
        outcome = Event(EventType::shutdownCanceled, event->description());
    } else {
        co_return;
    }
    co_await notify(event, outcome);
}

QCoro::Task<> EventMediator::restore()
{
    QPointer<EventMediator> self(this);
    std::optional<QString> text;
    try {
        auto read = m_storage->get<QString>(kOngoingEventKey);
        text = co_await read;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "running test key not read:" << e.what();
        co_return;
    }
    if (!self || !text)
        co_return;

    // Only the first member of the object is read; unparsable text gives an empty object.
    const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
    if (object.isEmpty()) {
        qCWarning(lcEvents) << "running test key not understood:" << *text;
        co_return;
    }
    const QString name = object.begin().key();
    const QJsonValue value = object.begin().value();
    const std::optional<ScheduleEvent> kind = ScheduleEvents::fromName(name);
    std::shared_ptr<BaseEvent> event;
    QString startText = value.toString();
    if (kind == ScheduleEvent::minutesTest) {
        const QJsonObject minutes = value.toObject();
        // A missing or non-numeric count reads as 0 and leaves the minutes test unresumed.
        const int count = minutes.value(QStringLiteral("minutes")).toInt(0);
        if (count >= 1) {
            m_actions.minutesTest->setMinutes(count);
            event = m_actions.minutesTest;
        }
        startText = minutes.value(QStringLiteral("eventStart")).toString();
    } else if (kind == ScheduleEvent::quickTest) {
        event = m_actions.quickTest;
    } else if (kind == ScheduleEvent::lowBatteryTest) {
        event = m_actions.lowBatteryTest;
    } else if (kind == ScheduleEvent::shutdownPC) {
        event = m_actions.shutdownPC;
    } else if (kind == ScheduleEvent::shutdownPCAndNobreak) {
        event = m_actions.shutdownPCAndUPS;
    } else if (kind == ScheduleEvent::shutdownPCAndRestartNobreak) {
        event = m_actions.shutdownPCAndRestartUPS;
    }
    // An unknown name, or a start that neither format reads, ends the restore with a warning.
    const std::optional<QDateTime> start = parseStart(startText);
    if (!event || !start) {
        qCWarning(lcEvents) << "running test key not resumed:" << *text;
        co_return;
    }
    // An action accepted by executeEvent while the key was being read keeps the stack.
    if (m_stack.isNotEmpty())
        co_return; // an action was accepted before the key was read
    qCInfo(lcEvents) << "following" << event->description() << "started at" << *start << "again";
    m_stack.push(event);
    ++m_pushes;
    emit ongoingEventChanged(event);
    // The stored start is passed on to the tracker.
    co_await track(event, start);
}
