/*
 * Writes and clears autonomy test rows through the SQLite service, whose run method executes a
 * database lambda and yields its result as a task. Adding a test inserts its duration and result,
 * then stamps the model with the new row id and the clock's current time. Deleting removes every
 * row and reports whether any were removed.
 */
#include "autonomy_test_database_services.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/models/errors.h"
#include "core/platform/clock.h"

QCoro::Task<AutonomyTestModel> AddAutonomyTestToDatabaseServiceImpl::call(AutonomyTestModel model)
{
    const SqlStatement insert = AutonomyTestSql::add(model.duration, model.testPerformed);
    qint64 id = 0;
    try {
        auto inserted = m_sqlite->run([insert](SqliteDatabase &db) {
            // When no row is affected the lambda yields 0 instead of lastInsertRowId, so the id
            // check below rejects it.
            return db.execute(insert) > 0 ? db.lastInsertRowId() : 0;
        });
        id = co_await inserted;
    } catch (const std::exception &e) {
        // Database failures reach the caller as AppError carrying the underlying message.
        throw AppError(QString::fromUtf8(e.what()));
    }
    if (id < 1) {
        throw AppError(QStringLiteral("Failed to insert autonomy test"));
    }
    model.id = id;
    // createdAt comes from the clock after the insert; it is not read back from the row.
    model.createdAt = m_clock->now();
    co_return model;
}

QCoro::Task<bool> DeleteAutonomyTestsServiceImpl::call()
{
    auto deleted = m_sqlite->run([](SqliteDatabase &db) {
        return db.execute({QStringLiteral("DELETE FROM autonomy_tests"), {}}) > 0;
    });
    co_return co_await deleted;
}
