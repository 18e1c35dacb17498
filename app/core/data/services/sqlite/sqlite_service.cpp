#include "sqlite_service.h"

#include "database_schema.h"

#include "core/platform/app_paths.h"
#include "core/platform/log_categories.h"

#include <QDir>
#include <QFileInfo>

std::shared_ptr<SQLiteService> SQLiteService::instance()
{
    static const std::shared_ptr<SQLiteService> service =
        std::make_shared<SQLiteService>(QDir(AppPaths::dataDirectory()).filePath(QLatin1String(DatabaseSchema::kFileName)));
    return service;
}

SQLiteService::SQLiteService(QString path) : m_path(std::move(path))
{
    m_thread.setMaxThreadCount(1); // one connection, one thread: statements run in the order they were asked
    // Pool threads then never expire, so the connection stays on the one thread that opened it.
    m_thread.setExpiryTimeout(-1);
}

SQLiteService::~SQLiteService()
{
    // Queued work may still use m_db, so it finishes first.
    m_thread.waitForDone();
    m_db.reset();
}

QCoro::Task<> SQLiteService::openDatabase()
{
    auto opened = run([](SqliteDatabase &) {});
    co_await opened;
}

SqliteDatabase &SQLiteService::database()
{
    if (m_db) {
        return *m_db;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto db = std::make_unique<SqliteDatabase>(m_path);
    db->exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    db->exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (db->scalar({QStringLiteral("PRAGMA user_version"), {}}).toInt() == 0) {
        // user_version is set inside the same transaction, so a failed creation leaves 0 and the
        // next open tries again.
        db->transaction([&] {
            for (const QString &statement : DatabaseSchema::createTables()) {
                db->exec(statement);
            }
            db->exec(QStringLiteral("PRAGMA user_version = %1").arg(DatabaseSchema::kUserVersion));
        });
        qCInfo(lcDb).noquote() << "created database" << m_path;
    }
    for (const QString &statement : DatabaseSchema::createIndexes()) {
        db->exec(statement);
    }
    // Kept only after every step succeeds, so a throw leaves m_db empty and the next call retries.
    m_db = std::move(db);
    return *m_db;
}
