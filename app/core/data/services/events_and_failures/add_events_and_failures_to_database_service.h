#pragma once

#include "core/models/history_records.h"

#include <QCoroTask>

#include <memory>

class Clock;
class SQLiteService;

/** Records one event, failure or action outcome. */
class AddEventsAndFailuresToDatabaseService
{
public:
    virtual ~AddEventsAndFailuresToDatabaseService() = default;
    /** The recorded row: the given texts and flag, its new id, and now as its time. */
    [[nodiscard]] virtual QCoro::Task<EventsAndFailuresModel> call(EventsAndFailuresModel model) = 0;
};

class AddEventsAndFailuresToDatabaseServiceImpl final : public AddEventsAndFailuresToDatabaseService
{
public:
    AddEventsAndFailuresToDatabaseServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<Clock> clock)
        : m_sqlite(std::move(sqlite)), m_clock(std::move(clock))
    {
    }
    [[nodiscard]] QCoro::Task<EventsAndFailuresModel> call(EventsAndFailuresModel model) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<Clock> m_clock;
};
