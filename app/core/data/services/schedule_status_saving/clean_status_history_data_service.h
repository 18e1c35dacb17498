#pragma once

#include <QCoroTask>

#include <memory>

class SQLiteService;

/** Clears the recorded status history (history management screen). */
class CleanStatusHistoryDataService
{
public:
    virtual ~CleanStatusHistoryDataService() = default;
    /** Deletes every row; true if at least one was deleted, false if none was or the deletion failed. */
    [[nodiscard]] virtual QCoro::Task<bool> call() = 0;
};

class CleanStatusHistoryDataServiceImpl final : public CleanStatusHistoryDataService
{
public:
    explicit CleanStatusHistoryDataServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<bool> call() override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
