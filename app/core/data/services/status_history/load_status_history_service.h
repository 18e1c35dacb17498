/*
 * Declares the status-history page loader as an interface with one SQLite-backed implementation
 * that holds the shared service.
 */
#pragma once

#include "core/models/filter_query.h"
#include "core/models/status_model.h"

#include <QCoroTask>

#include <memory>

/* Only held by shared_ptr here, so a declaration suffices. */
class SQLiteService;

/** Pages of the recorded status history. */
class LoadStatusHistoryService
{
public:
    virtual ~LoadStatusHistoryService() = default;
    /* By default the newest rows come first, ordered by created_at. Defaults of a virtual come
       from the caller's static type, so the override repeats them. */
    [[nodiscard]] virtual QCoro::Task<ListResponseModel<StatusModel>>
    call(QList<FilterQuery> filters, int limit, int page, bool isAsc = false,
         QString orderBy = QStringLiteral("created_at")) = 0;
};

class LoadStatusHistoryServiceImpl final : public LoadStatusHistoryService
{
public:
    explicit LoadStatusHistoryServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<ListResponseModel<StatusModel>> call(QList<FilterQuery> filters, int limit, int page,
                                                                  bool isAsc = false,
        QString orderBy = QStringLiteral("created_at")) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
