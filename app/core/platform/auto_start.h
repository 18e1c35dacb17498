#pragma once

#include <QString>

/**
 * The per-user entry that starts Voltara when the user logs on, written at every start so that it comes back if
 * the user removed it. Linux: `voltara.desktop` in `$XDG_CONFIG_HOME/autostart`; Windows: the value "Voltara" in
 * the current user's Run key.
 */
namespace AutoStart {

/** Writes the entry for `executable`; false (and a warning in the log) when it cannot be written. */
bool enable(const QString &executable);

/** Where the entry lives (the file on Linux, the registry key on Windows). */
[[nodiscard]] QString location();

/** The desktop entry text for `executable`, with the path quoted as desktop entries require. */
[[nodiscard]] QString desktopEntry(const QString &executable);

} // namespace AutoStart
