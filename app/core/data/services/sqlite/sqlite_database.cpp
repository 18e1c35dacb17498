/*
 * Wraps one SQLite connection. The constructor opens or creates the file in serialized mode. Each
 * query method prepares a SqlStatement, binds its parameters by type, steps it, and turns any
 * failure into SqliteError carrying the extended result code. Statements are held by StatementPtr,
 * so they are finalized on every path, throws included. Rows come back as QVariantMaps keyed by
 * column name.
 */
#include "sqlite_database.h"

#include <sqlite3.h>

#include <memory>

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Goes by the value's storage class in this row, not the declared type: integers become qint64,
// reals double, text QString, blobs QByteArray, and NULL an invalid QVariant.
QVariant columnValue(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default: return QVariant();
    }
}

} // namespace

SqliteError::SqliteError(int extendedCode, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(extendedCode)
{
}

bool SqliteError::isUniqueViolation() const
{
    // Unique and primary-key clashes both count, so a duplicate id and a duplicate unique value
    // are handled alike.
    return m_code == SQLITE_CONSTRAINT_UNIQUE || m_code == SQLITE_CONSTRAINT_PRIMARYKEY;
}

SqliteDatabase::SqliteDatabase(const QString &path)
{
    // FULLMUTEX serialises use of this connection across threads.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when the open fails, and that handle must be closed; a
        // null handle means memory ran out.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(rc, QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    // Turns on extended codes, which are what isUniqueViolation compares against.
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    // close_v2 puts off the close until any unfinalized statements are finalized, instead of
    // failing.
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::fail(int code) const
{
    // Uses the connection's extended code and falls back to the given one when that is zero.
    throw SqliteError(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : code,
                      QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteDatabase::rollback() noexcept
{
    // Rolls back only when a transaction is open and ignores errors, so it can run during
    // clean-up.
    if (!sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteDatabase::exec(const QString &sql)
{
    char *error = nullptr;
    // Runs every statement in sql, with no parameters.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw SqliteError(sqlite3_extended_errcode(m_db), message);
    }
}

sqlite3_stmt *SqliteDatabase::prepare(const SqlStatement &statement)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray sql = statement.sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        fail(SQLITE_ERROR);
    }
    StatementPtr s(raw);
    // SQLite numbers parameters from 1, in the order of the ? marks.
    int index = 1;
    for (const QVariant &value : statement.params) {
        int rc = SQLITE_OK;
        switch (value.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: rc = sqlite3_bind_null(raw, index); break;
        // Booleans are stored as the text "true" or "false", not as 0 or 1.
        case QMetaType::Bool: rc = sqlite3_bind_text(raw, index, value.toBool() ? "true" : "false", -1, SQLITE_STATIC); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong: rc = sqlite3_bind_int64(raw, index, value.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(raw, index, value.toDouble()); break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since the QByteArray dies at the end of
            // this block.
            rc = sqlite3_bind_text(raw, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) {
            fail(rc);
        }
        ++index;
    }
    // Ownership passes to the caller, who must finalize the statement.
    return s.release();
}

int SqliteDatabase::execute(const SqlStatement &statement)
{
    StatementPtr s(prepare(statement));
    int rc;
    // Any rows the statement produces are stepped over and dropped; the result is the row count
    // changed by the last completed insert, update or delete.
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(rc);
    }
    return sqlite3_changes(m_db);
}

void SqliteDatabase::forEachRow(const SqlStatement &statement, const std::function<void(const QVariantMap &)> &onRow)
{
    StatementPtr s(prepare(statement));
    // Names are read once before stepping; if two columns share a name, the map keeps the later
    // one's value.
    const int columns = sqlite3_column_count(s.get());
    QStringList names;
    for (int i = 0; i < columns; ++i) {
        names << QString::fromUtf8(sqlite3_column_name(s.get(), i));
    }
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        QVariantMap row;
        for (int i = 0; i < columns; ++i) {
            row.insert(names[i], columnValue(s.get(), i));
        }
        onRow(row);
    }
    if (rc != SQLITE_DONE) {
        fail(rc);
    }
}

QList<QVariantMap> SqliteDatabase::select(const SqlStatement &statement)
{
    QList<QVariantMap> rows;
    forEachRow(statement, [&rows](const QVariantMap &row) { rows.append(row); });
    return rows;
}

QVariant SqliteDatabase::scalar(const SqlStatement &statement)
{
    StatementPtr s(prepare(statement));
    // Only the first column of the first row is read; a query with no rows gives an invalid
    // QVariant.
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        return columnValue(s.get(), 0);
    }
    if (rc != SQLITE_DONE) {
        fail(rc);
    }
    return {};
}

qint64 SqliteDatabase::lastInsertRowId() const
{
    // The rowid of the most recent successful insert on this connection.
    return sqlite3_last_insert_rowid(m_db);
}
