#pragma once

#include "core/models/status_model.h"

#include <QString>

#include <QCoroTask>

#include <memory>

class SQLiteService;

/** Saves one status sample and purges the samples past the retention limit, in one database transaction. */
class StatusSavingTransaction
{
public:
    virtual ~StatusSavingTransaction() = default;
    /**
     * Inserts `status` into the status history and deletes every row whose `created_at` is at or before
     * `limitDate` ("yyyy-MM-dd HH:mm:ss"). Returns the sample with `id` set to the new row's id. Database errors
     * are thrown; nothing of the transaction is then kept.
     */
    [[nodiscard]] virtual QCoro::Task<StatusModel> call(StatusModel status, QString limitDate) = 0;
};

class StatusSavingTransactionImpl final : public StatusSavingTransaction
{
public:
    explicit StatusSavingTransactionImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<StatusModel> call(StatusModel status, QString limitDate) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
