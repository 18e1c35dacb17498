#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

/** A database failure with SQLite's extended result code, so a UNIQUE clash can be told from anything else. */
class SqliteError : public std::runtime_error
{
public:
    SqliteError(int extendedCode, const QString &message);
    [[nodiscard]] int extendedCode() const { return m_code; }
    [[nodiscard]] bool isUniqueViolation() const;

private:
    int m_code;
};

/** One statement with its parameter values: texts are always bound, never spliced into the SQL. */
struct SqlStatement {
    QString sql;
    QVariantList params;
};

/**
 * One open SQLite connection (RAII). Used from one thread at a time: SQLiteService keeps it on its database thread.
 * Parameters bind by type: null, integer, real, text; a bool binds as the text "true"/"false".
 */
class SqliteDatabase
{
public:
    /** Opens or creates the file; throws SqliteError. */
    explicit SqliteDatabase(const QString &path);
    ~SqliteDatabase();

    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    /** Runs one or more statements without parameters. */
    void exec(const QString &sql);
    /** Runs a statement; returns the number of rows it changed. */
    int execute(const SqlStatement &statement);
    /** Runs a query and returns its rows keyed by column name. */
    [[nodiscard]] QList<QVariantMap> select(const SqlStatement &statement);
    /** Runs a query and hands each row to `onRow`, without collecting them (large exports). */
    void forEachRow(const SqlStatement &statement, const std::function<void(const QVariantMap &)> &onRow);
    /** The first column of the first row, or an invalid QVariant. */
    [[nodiscard]] QVariant scalar(const SqlStatement &statement);

    [[nodiscard]] qint64 lastInsertRowId() const;

    /** Runs `work` in one transaction, rolled back when it throws. */
    template <class Fn>
    auto transaction(Fn work) -> decltype(work())
    {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                exec(QStringLiteral("COMMIT"));
            } else {
                auto result = work();
                exec(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    [[nodiscard]] sqlite3 *handle() const { return m_db; }

private:
    sqlite3_stmt *prepare(const SqlStatement &statement);
    [[noreturn]] void fail(int code) const;
    void rollback() noexcept;

    sqlite3 *m_db = nullptr;
};
