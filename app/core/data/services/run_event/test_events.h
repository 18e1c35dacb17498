/*
 * Declares the three battery-test actions. Each ties itself to its `ScheduleEvent` and to the
 * success, failed and canceled event types used to report its outcome. Only the minutes test holds
 * state. Its minutes are set on the shared instance before a run, decide the command that is sent,
 * and are also given back as the outcome value.
 */
#pragma once

#include "core/data/services/run_event/base_event.h"

/** The ten-second battery test ("T"). */
class QuickTestEvent final : public TestEvent
{
public:
    using TestEvent::TestEvent;
    [[nodiscard]] QCoro::Task<> call() override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] ScheduleEvent scheduleEvent() const override { return ScheduleEvent::quickTest; }
    /* The quick test reports its own outcome types; the minutes test uses the plain `testSuccess`,
       `testFailed` and `testCanceled`. */
    [[nodiscard]] EventType success() const override { return EventType::quickTestSuccess; }
    [[nodiscard]] EventType failed() const override { return EventType::quickTestFailed; }
    [[nodiscard]] EventType canceled() const override { return EventType::quickTestCanceled; }
};

/** A battery test of `minutes` minutes ("T" and two digits); the minutes are set before each run. */
class MinutesTestEvent final : public TestEvent
{
public:
    using TestEvent::TestEvent;
    [[nodiscard]] QCoro::Task<> call() override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] ScheduleEvent scheduleEvent() const override { return ScheduleEvent::minutesTest; }
    [[nodiscard]] EventType success() const override { return EventType::testSuccess; }
    [[nodiscard]] EventType failed() const override { return EventType::testFailed; }
    [[nodiscard]] EventType canceled() const override { return EventType::testCanceled; }
    /* Gives the minutes as text, so 15 gives "15"; the other two tests keep the base class's none. */
    [[nodiscard]] std::optional<QString> outcomeValue() const override { return QString::number(m_minutes); }

    [[nodiscard]] int minutes() const { return m_minutes; }
    void setMinutes(int minutes) { m_minutes = minutes; }

private:
    /* Used until minutes are first set. `UpsActions::prepare` overwrites this only when minutes
       are given, so a run without them reuses the last value. */
    int m_minutes = 1;
};

/** A battery test until the battery runs low ("TL"). */
class LowBatteryTestEvent final : public TestEvent
{
public:
    using TestEvent::TestEvent;
    [[nodiscard]] QCoro::Task<> call() override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] ScheduleEvent scheduleEvent() const override { return ScheduleEvent::lowBatteryTest; }
    [[nodiscard]] EventType success() const override { return EventType::lowBatteryTestSuccess; }
    [[nodiscard]] EventType failed() const override { return EventType::lowBatteryTestFailed; }
    [[nodiscard]] EventType canceled() const override { return EventType::lowBatteryTestCanceled; }
};
