#pragma once

#include "core/models/history_records.h"

#include <QCoroTask>

#include <memory>

class Clock;
class SQLiteService;

/** Records one successful battery test. */
class AddAutonomyTestToDatabaseService
{
public:
    virtual ~AddAutonomyTestToDatabaseService() = default;
    /** The model with its new id and now as its time; throws AppError when nothing was inserted. */
    [[nodiscard]] virtual QCoro::Task<AutonomyTestModel> call(AutonomyTestModel model) = 0;
};

class AddAutonomyTestToDatabaseServiceImpl final : public AddAutonomyTestToDatabaseService
{
public:
    AddAutonomyTestToDatabaseServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<Clock> clock)
        : m_sqlite(std::move(sqlite)), m_clock(std::move(clock))
    {
    }
    [[nodiscard]] QCoro::Task<AutonomyTestModel> call(AutonomyTestModel model) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<Clock> m_clock;
};

/** Clears the autonomy test history. */
class DeleteAutonomyTestsService
{
public:
    virtual ~DeleteAutonomyTestsService() = default;
    /** Whether any row was deleted. */
    [[nodiscard]] virtual QCoro::Task<bool> call() = 0;
};

class DeleteAutonomyTestsServiceImpl final : public DeleteAutonomyTestsService
{
public:
    explicit DeleteAutonomyTestsServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<bool> call() override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
