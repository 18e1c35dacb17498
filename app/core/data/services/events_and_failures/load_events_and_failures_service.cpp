/*
 * Loads one page of events-and-failures rows from SQLite, with the filters turned into a query and
 * the given order, limit and page, each row mapped by EventsAndFailuresModel::fromSQLite.
 */
#include "load_events_and_failures_service.h"

#include "core/data/services/sqlite/page_loader.h"

QCoro::Task<ListResponseModel<EventsAndFailuresModel>>
LoadEventsAndFailuresServiceImpl::load(QList<FilterQuery> filters, int limit, int page, bool isAsc, QString orderBy)
{
    co_return co_await loadPage<EventsAndFailuresModel>(
        *m_sqlite, QStringLiteral("events_and_failures"), TableColumns::eventsAndFailures(),
        EventsAndFailuresQueryBuilder::build(filters), orderBy, isAsc, limit, page, &EventsAndFailuresModel::fromSQLite);
}
