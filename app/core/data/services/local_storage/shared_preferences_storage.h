#pragma once

#include "local_storage.h"

#include <memory>

class QSettings;

/**
 * The local settings store over QSettings: the INI file "settings.ini" in the application data directory on
 * Linux, the user's registry (organisation and application "Voltara") on Windows. Every write is flushed to
 * disk before it returns, so a crash or a power cut loses nothing that was reported as saved.
 *
 * Scalars are written natively; the INI file keeps them as text, so a scalar is typed by its text: an integer
 * reads back as an integer or as its decimal text, a boolean as a boolean or "true"/"false". A list is written
 * as a QSettings array ("key/size", "key/1"…), which, unlike a plain string-list entry, keeps empty and
 * one-element lists apart from texts. Keys may not contain '/' or '\\' (QSettings groups).
 */
class SharedPreferencesStorage : public LocalStorage
{
public:
    /** The user's settings at the platform location. */
    SharedPreferencesStorage();
    /** Settings in the INI file at `iniFilePath` (tests and isolated runs). */
    explicit SharedPreferencesStorage(QString iniFilePath);
    ~SharedPreferencesStorage() override;

    SharedPreferencesStorage(const SharedPreferencesStorage &) = delete;
    SharedPreferencesStorage &operator=(const SharedPreferencesStorage &) = delete;

    /** Where the settings live: the INI file path, or the registry location on Windows. */
    [[nodiscard]] QString location() const;

    [[nodiscard]] QCoro::Task<QVariant> getValue(QString key, ValueKind kind) override;
    [[nodiscard]] QCoro::Task<> set(QString key, QVariant value, bool notify = true) override;
    [[nodiscard]] QCoro::Task<std::optional<QStringList>> getList(QString key) override;
    [[nodiscard]] QCoro::Task<> setList(QString key, QStringList list) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

private:
    void open();
    void checkReadable();
    void commit(const QString &key);
    [[nodiscard]] bool holdsList(const QString &key) const;

    QString m_iniFile; // empty: the platform's native store
    std::unique_ptr<QSettings> m_settings;
};
