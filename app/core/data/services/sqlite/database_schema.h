#pragma once

#include <QStringList>

/** The database file's layout: other programs read this file, so names, types and defaults stay exactly so. */
namespace DatabaseSchema {

inline constexpr const char *kFileName = "zorvantel_nobreak_management_service.db";
inline constexpr int kUserVersion = 1;

/** The seven tables, in creation order. */
[[nodiscard]] const QStringList &createTables();

/**
 * Indexes on the columns every save, purge and list orders or filters by. Created on every open, so files made
 * before them get them too; readers are unaffected.
 */
[[nodiscard]] const QStringList &createIndexes();

} // namespace DatabaseSchema
