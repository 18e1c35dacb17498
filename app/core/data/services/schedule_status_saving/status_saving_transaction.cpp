/*
 * Inserts one status sample and deletes the history at or before the limit in a single database
 * transaction run by the SQLite service, then returns the sample carrying its new row id.
 */
#include "status_saving_transaction.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"

QCoro::Task<StatusModel> StatusSavingTransactionImpl::call(StatusModel status, QString limitDate)
{
    const SqlStatement insert = StatusHistorySqlUtils::add(status);
    // The comparison is on text, so limitDate must share the format of created_at; rows stamped
    // exactly at the limit are deleted too.
    const SqlStatement purge{QStringLiteral("DELETE FROM status_history WHERE created_at <= ?"), {limitDate}};
    auto save = m_sqlite->run([insert, purge](SqliteDatabase &db) {
        return db.transaction([&] {
            db.execute(insert);
            // The id is read right after the insert, before the delete runs.
            const qint64 id = db.lastInsertRowId();
            db.execute(purge);
            return id;
        });
    });
    const qint64 id = co_await save;
    status.id = id;
    co_return status;
}
