/*
 * Inserts one events-and-failures row through a job on the SQLite service and returns the model
 * completed with the new row id and a creation time read from the clock after the insert.
 */
#include "add_events_and_failures_to_database_service.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"

QCoro::Task<EventsAndFailuresModel> AddEventsAndFailuresToDatabaseServiceImpl::call(EventsAndFailuresModel model)
{
    const SqlStatement insert = EventsAndFailuresSql::add(model.eventDescription, model.alertDescription, model.isFailure);
    auto inserted = m_sqlite->run([insert](SqliteDatabase &db) {
        db.execute(insert);
        // Read in the same job, right after the insert.
        return db.lastInsertRowId();
    });
    const qint64 id = co_await inserted;
    model.id = id;
    qCDebug(lcEvents).noquote() << "event row" << id << "committed:" << model.eventDescription << "/"
                                << model.alertDescription;
    model.createdAt = m_clock->now();
    co_return model;
}
