#pragma once

#include <QDateTime>

#include <QCoroTask>

#include <memory>

class SQLiteService;

/** Deletes the task stored for exactly this scheduled time (same text, fraction digits included). */
class DeleteScheduledTaskByDateService
{
public:
    virtual ~DeleteScheduledTaskByDateService() = default;
    /** Whether a row was deleted. */
    [[nodiscard]] virtual QCoro::Task<bool> call(QDateTime dateTime) = 0;
};

class DeleteScheduledTaskByDateServiceImpl final : public DeleteScheduledTaskByDateService
{
public:
    explicit DeleteScheduledTaskByDateServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<bool> call(QDateTime dateTime) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
