#pragma once

#include <QCoroTask>

#include <memory>

class SQLiteService;

/** The estimated size of the recorded status history, for the history management screen. */
class LoadDatabaseSizeService
{
public:
    /** The estimated bytes of one `status_history` row. */
    static constexpr qint64 kBytesPerRow = 38;

    virtual ~LoadDatabaseSizeService() = default;
    /** The row count times the estimated row size; 0 when the count fails. */
    [[nodiscard]] virtual QCoro::Task<qint64> call() = 0;
};

class LoadDatabaseSizeServiceImpl final : public LoadDatabaseSizeService
{
public:
    explicit LoadDatabaseSizeServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<qint64> call() override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
