/*
 * Runs AppThemeBloc over a real settings file in a temporary directory: a first load with nothing
 * stored gives dark and writes "dark_theme", each toggleTheme flips the theme and stores the new
 * value, and a second bloc over the same storage reads it back.
 */
#include "theme/app_theme_bloc.h"
#include "theme/app_theme_service.h"

#include "core/data/services/local_storage/shared_preferences_storage.h"

#include "support/finish.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppTheme, StartsDarkWritesTheDefaultAndTogglesBackToTheStoredTheme)
{
    QTemporaryDir dir;
    auto storage = std::make_shared<SharedPreferencesStorage>(dir.filePath("settings.ini"));
    AppThemeBloc bloc(std::make_shared<AppThemeService>(storage));
    EXPECT_FALSE(bloc.loaded());
    bloc.toggle(); // ignored while loading
    finish(bloc.loadTheme());
    EXPECT_TRUE(bloc.loaded());
    EXPECT_TRUE(bloc.dark());
    EXPECT_EQ(finish(storage->get<QString>(AppThemeService::kKey)), "dark_theme");

    finish(bloc.toggleTheme());
    EXPECT_FALSE(bloc.dark());
    EXPECT_EQ(finish(storage->get<QString>(AppThemeService::kKey)), "light_theme");
    finish(bloc.toggleTheme());
    EXPECT_TRUE(bloc.dark());
    EXPECT_EQ(finish(storage->get<QString>(AppThemeService::kKey)), "dark_theme");

    // The storage was last written as "dark_theme", so the new bloc must load dark.
    AppThemeBloc restarted(std::make_shared<AppThemeService>(storage));
    finish(restarted.loadTheme());
    EXPECT_TRUE(restarted.dark());
}
