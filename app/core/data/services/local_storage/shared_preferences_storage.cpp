/*
 * Implements the local settings store over a single QSettings object, which is reopened whenever
 * its status must be cleared. Each operation checks the key and confirms the settings are
 * readable, then either reads, or changes them and commits with sync so that a failed flush
 * surfaces as a StorageError. A scalar lives under the key itself. A list lives as a size entry
 * plus numbered elements beneath the key, and holdsList tells the two forms apart by the size
 * entry. Reads turn a stored value into text and parse it strictly as the requested kind, so a
 * mismatched kind or a damaged list is a StorageValueError.
 */
#include "shared_preferences_storage.h"

#include "storage_errors.h"
#include "storage_values.h"

#include "core/platform/app_paths.h"
#include "core/platform/log_categories.h"

#include <QSettings>

namespace {

// Suffix that marks a list: a list under "servers" keeps its count under "servers/size".
const QString sizeEntry = QStringLiteral("/size");

QString accessProblem()
{
    return QStringLiteral("the file cannot be read or written");
}

// Separators are refused because QSettings treats them as group paths, which would clash with the
// list layout key/size, key/1 and so on.
void checkLocalKey(const QString &key)
{
    StorageValues::checkKey(key);
    if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\'))) {
        throw InvalidArgumentError(QStringLiteral("key"), QStringLiteral("must not contain '/' or '\\'"));
    }
}

} // namespace

// An empty path makes open use the native store; on other platforms the INI file sits in the data
// directory.
SharedPreferencesStorage::SharedPreferencesStorage()
#ifdef Q_OS_WIN
    : SharedPreferencesStorage(QString())
#else
    : SharedPreferencesStorage(AppPaths::dataDirectory() + QStringLiteral("/settings.ini"))
#endif
{
}

SharedPreferencesStorage::SharedPreferencesStorage(QString iniFilePath) : m_iniFile(std::move(iniFilePath))
{
    open();
    if (m_settings->status() == QSettings::FormatError) {
        // QSettings keeps what it could parse and drops the rest at the next write; say so once, then start
        // with a clean status so that a later write failure is not hidden behind this one.
        qCWarning(lcDb).noquote() << "settings: malformed lines in" << location() << "are ignored";
        open();
    }
}

SharedPreferencesStorage::~SharedPreferencesStorage() = default;

QString SharedPreferencesStorage::location() const
{
    return m_settings->fileName();
}

void SharedPreferencesStorage::open()
{
    m_settings.reset();
    if (m_iniFile.isEmpty()) {
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QStringLiteral("Voltara"), QStringLiteral("Voltara"));
    } else {
        m_settings = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
    }
}

// Throws only when the access error is still there after a fresh open; any other status,
// FormatError included, lets the call go on.
void SharedPreferencesStorage::checkReadable()
{
    if (m_settings->status() != QSettings::AccessError) {
        return;
    }
    // The status sticks to the QSettings object: look again in case the file became readable.
    open();
    if (m_settings->status() == QSettings::AccessError) {
        throw StorageError(QStringLiteral("Cannot read the settings from %1: %2").arg(location(), accessProblem()));
    }
}

void SharedPreferencesStorage::commit(const QString &key)
{
    // sync writes pending changes and reloads the file; the status read right after shows whether
    // the write reached the disk.
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::AccessError) {
        // Reopening drops the change that did not reach the disk, so reads never show an unsaved value.
        open();
        throw StorageError(
            QStringLiteral("Cannot save the setting \"%1\" to %2: %3").arg(key, location(), accessProblem()));
    }
    if (status == QSettings::FormatError) {
        // Someone else rewrote the file; the write itself went through.
        qCWarning(lcDb).noquote() << "settings: malformed lines in" << location() << "are ignored";
        open();
    }
}

bool SharedPreferencesStorage::holdsList(const QString &key) const
{
    // The size entry alone marks a list; a scalar key has no such child.
    return m_settings->contains(key + sizeEntry);
}

QCoro::Task<QVariant> SharedPreferencesStorage::getValue(QString key, ValueKind kind)
{
    checkLocalKey(key);
    checkReadable();
    // A list key read as a scalar is refused rather than returning an empty value.
    if (holdsList(key)) {
        throw StorageValueError(QStringLiteral("The setting \"%1\" is a list, not a single value").arg(key));
    }
    // An invalid variant means there is no entry, which is returned as an invalid QVariant rather
    // than thrown.
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid()) {
        co_return QVariant();
    }
    // A stored type without scalar text, such as a string list, fails here.
    const std::optional<QString> text = StorageValues::scalarText(stored);
    if (!text) {
        throw StorageValueError(QStringLiteral("The setting \"%1\" holds a value of type %2")
                                    .arg(key, QString::fromLatin1(stored.typeName())));
    }
    // The INI text "42" read as an integer gives qint64 42; read as a boolean it throws.
    co_return StorageValues::parseStrict(*text, kind, key);
}

QCoro::Task<> SharedPreferencesStorage::set(QString key, QVariant value, bool notify)
{
    checkLocalKey(key);
    // The shape is checked before anything is removed, so an unsupported value throws and the old
    // entry stays intact.
    const StorageValues::Shape shape = StorageValues::shapeOf(value);
    checkReadable();
    // Clear both forms first: the key may change from a single value to a list or back.
    m_settings->remove(key);
    if (shape == StorageValues::Shape::list) {
        const QStringList list = value.toStringList();
        // Elements are numbered from 1 after the size: ["a","b"] becomes key/size=2, key/1=a,
        // key/2=b; an empty list keeps only key/size=0, which still marks a list.
        m_settings->setValue(key + sizeEntry, list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            m_settings->setValue(key + QLatin1Char('/') + QString::number(i + 1), list.at(i));
        }
    } else if (shape != StorageValues::Shape::none) {
        // A null value writes nothing, so the earlier remove deletes the setting.
        m_settings->setValue(key, StorageValues::normalized(value, shape));
    }
    // If the flush fails, commit throws, and neither the log line nor the observers run.
    commit(key);
    qCDebug(lcDb).noquote() << "settings:" << (shape == StorageValues::Shape::none ? "removed" : "wrote") << key;
    if (notify) {
        // Observers get the value as passed, not its normalized form.
        notifyObservers(key, value);
    }
    co_return;
}

QCoro::Task<std::optional<QStringList>> SharedPreferencesStorage::getList(QString key)
{
    checkLocalKey(key);
    checkReadable();
    // Without a size entry, a scalar under the key is a kind mismatch, and no entry at all reads
    // as none.
    if (!holdsList(key)) {
        if (m_settings->contains(key)) {
            throw StorageValueError(QStringLiteral("The setting \"%1\" is a single value, not a list").arg(key));
        }
        co_return std::nullopt;
    }
    const auto damaged = [&key] {
        return StorageValueError(QStringLiteral("The list in the setting \"%1\" is damaged").arg(key));
    };
    const std::optional<QString> sizeText = StorageValues::scalarText(m_settings->value(key + sizeEntry));
    bool ok = false;
    // A missing or non-numeric size leaves ok false; both, like a negative count, count as damage.
    const int size = sizeText ? sizeText->toInt(&ok) : 0;
    if (!ok || size < 0) {
        throw damaged();
    }
    QStringList list;
    // Indices run from 1 to size, as set writes them; a missing element means the list is
    // incomplete.
    for (int i = 1; i <= size; ++i) {
        const std::optional<QString> element =
            StorageValues::scalarText(m_settings->value(key + QLatin1Char('/') + QString::number(i)));
        if (!element) {
            throw damaged();
        }
        list.append(*element);
    }
    co_return list;
}

QCoro::Task<> SharedPreferencesStorage::setList(QString key, QStringList list)
{
    // Goes through set with notify left on.
    co_await set(std::move(key), QVariant(std::move(list)));
}

QCoro::Task<> SharedPreferencesStorage::remove(QString key)
{
    checkLocalKey(key);
    checkReadable();
    // QSettings removes the key together with its children, so a list's size and elements go as
    // well.
    m_settings->remove(key);
    commit(key);
    // Unlike set with a null value, this tells no observers.
    qCDebug(lcDb).noquote() << "settings: removed" << key;
    co_return;
}
