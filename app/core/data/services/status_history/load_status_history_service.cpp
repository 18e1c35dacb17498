/*
 * Serves one page of status_history rows through the shared page loader, mapping each row with
 * StatusModel::fromSQLite.
 */
#include "load_status_history_service.h"

#include "core/data/services/sqlite/page_loader.h"

QCoro::Task<ListResponseModel<StatusModel>> LoadStatusHistoryServiceImpl::call(QList<FilterQuery> filters, int limit,
                                                                               int page, bool isAsc, QString orderBy)
{
    // The filters become a query through StatusHistoryQueryBuilder before paging.
    co_return co_await loadPage<StatusModel>(*m_sqlite, QStringLiteral("status_history"), TableColumns::statusHistory(),
                                             StatusHistoryQueryBuilder::buildQuery(filters), orderBy, isAsc, limit,
                                             page, &StatusModel::fromSQLite);
}
