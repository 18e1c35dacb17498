/*
 * Estimates the status history's size as its row count, read through the SQLite service, times the
 * per-row estimate. A failed count is logged and yields 0.
 */
#include "load_database_size_service.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/platform/log_categories.h"

QCoro::Task<qint64> LoadDatabaseSizeServiceImpl::call()
{
    try {
        auto count = m_sqlite->run([](SqliteDatabase &db) {
            return db.scalar({QStringLiteral("SELECT COUNT(*) FROM status_history "), {}}).toLongLong();
        });
        const qint64 rows = co_await count;
        // For example, 1,000 rows give 38,000 bytes.
        co_return rows * kBytesPerRow;
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "status history not counted:" << e.what();
    }
    co_return 0;
}
