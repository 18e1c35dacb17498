/*
 * Declares the theme store over shared local storage. Because load and save are virtual, a
 * subclass can replace how they reach storage.
 */
#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

class LocalStorage;

/** The stored appearance: "dark_theme" (also the default, written on first use) or "light_theme". */
class AppThemeService
{
public:
    static inline const QString kKey = QStringLiteral("app_theme_key");
    static inline const QString kDark = QStringLiteral("dark_theme");
    static inline const QString kLight = QStringLiteral("light_theme");

    explicit AppThemeService(std::shared_ptr<LocalStorage> storage) : m_storage(std::move(storage)) {}
    /* Needed so a subclass object destroyed through this type is destroyed completely. */
    virtual ~AppThemeService() = default;

    [[nodiscard]] virtual QCoro::Task<QString> load();
    [[nodiscard]] virtual QCoro::Task<> save(QString theme);

private:
    std::shared_ptr<LocalStorage> m_storage;
};
