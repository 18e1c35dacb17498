#pragma once

#include "sqlite_database.h"

#include "core/platform/worker.h"

#include <QString>
#include <QThreadPool>

#include <QCoroTask>

#include <memory>
#include <type_traits>

/**
 * The one owner of the database. The connection is opened on first use (the file and its tables are created when
 * new) and kept for the life of the process. Every statement runs on the service's own database thread, in the
 * order asked, while the caller awaits: commits wait for the disk (a committed row survives a power cut), and
 * that must never stall the UI thread.
 */
class SQLiteService
{
public:
    /** The process-wide instance, on the file in the application data directory. */
    [[nodiscard]] static std::shared_ptr<SQLiteService> instance();

    /** A service on the database file at `path` (tests). */
    explicit SQLiteService(QString path);
    ~SQLiteService();

    SQLiteService(const SQLiteService &) = delete;
    SQLiteService &operator=(const SQLiteService &) = delete;

    /** Opens the database if it is not open yet. Throws SqliteError when the file cannot be opened or created. */
    [[nodiscard]] QCoro::Task<> openDatabase();

    /** Runs `work(SqliteDatabase &)` on the database thread, opening the database first if needed. */
    template <class Fn>
    [[nodiscard]] auto run(Fn work) -> QCoro::Task<std::invoke_result_t<Fn, SqliteDatabase &>>
    {
        return onWorker(
            [this, work = std::move(work)]() mutable { return work(database()); }, &m_thread);
    }

    [[nodiscard]] const QString &path() const { return m_path; }

private:
    /** The open connection; only ever called on the database thread. */
    SqliteDatabase &database();

    QString m_path;
    QThreadPool m_thread;
    std::unique_ptr<SqliteDatabase> m_db;
};
