/*
 * Declares the paged reader of recorded autonomy tests and its SQLite-backed implementation.
 * Callers supply filters, a page size and a page index. Sorting defaults to created_at,
 * descending, because isAsc defaults to false.
 */
#pragma once

#include "core/models/filter_query.h"
#include "core/models/history_records.h"

#include <QCoroTask>

#include <memory>

class SQLiteService;

/** Pages of the recorded autonomy tests. */
class LoadAutonomyTestService
{
public:
    virtual ~LoadAutonomyTestService() = default;
    [[nodiscard]] virtual QCoro::Task<ListResponseModel<AutonomyTestModel>>
    load(QList<FilterQuery> filters, int limit, int page, bool isAsc = false,
         QString orderBy = QStringLiteral("created_at")) = 0;
};

class LoadAutonomyTestServiceImpl final : public LoadAutonomyTestService
{
public:
    explicit LoadAutonomyTestServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    /* Default arguments of a virtual call are chosen by the static type. Both declarations give
       the same defaults, so calls through either type behave the same. */
    [[nodiscard]] QCoro::Task<ListResponseModel<AutonomyTestModel>> load(QList<FilterQuery> filters, int limit,
                                                                        int page, bool isAsc = false,
        QString orderBy = QStringLiteral("created_at")) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
