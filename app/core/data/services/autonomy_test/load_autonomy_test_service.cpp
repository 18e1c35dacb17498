/*
 * Fetches one page of autonomy test rows through the shared loadPage helper. The filters are
 * turned into a query, the sort and paging options pass through unchanged, and each row is mapped
 * with AutonomyTestModel::fromSQLite.
 */
#include "load_autonomy_test_service.h"

#include "core/data/services/sqlite/page_loader.h"

QCoro::Task<ListResponseModel<AutonomyTestModel>>
LoadAutonomyTestServiceImpl::load(QList<FilterQuery> filters, int limit, int page, bool isAsc, QString orderBy)
{
    co_return co_await loadPage<AutonomyTestModel>(*m_sqlite, QStringLiteral("autonomy_tests"),
                                                   TableColumns::autonomyTests(),
                                                   AutonomyTestQueryBuilder::buildQuery(filters), orderBy, isAsc,
                                                   limit, page, &AutonomyTestModel::fromSQLite);
}
