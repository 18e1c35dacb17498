/*
 * Deletes every row of the status history table and reports whether any row was removed.
 */
#include "clean_status_history_data_service.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/platform/log_categories.h"

QCoro::Task<bool> CleanStatusHistoryDataServiceImpl::call()
{
    try {
        auto clear = m_sqlite->run(
            [](SqliteDatabase &db) { return db.execute({QStringLiteral("DELETE FROM status_history"), {}}); });
        const int deleted = co_await clear;
        // True only when at least one row went. An empty table gives false, and so does a logged
        // error.
        co_return deleted > 0;
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "status history not cleared:" << e.what();
    }
    co_return false;
}
