#pragma once

#include <QString>
#include <QtGlobal>

/**
 * The debug log: every message of every category goes to `voltara.log` in the given directory, which is
 * rotated to `voltara.log.1` … `.N` when it passes its size, so the log never grows without bound.
 * Warnings and worse, and informational messages, are echoed to stderr as well.
 * Nothing that reaches the log may carry a secret (passwords, keys, tokens): callers never log them.
 */
namespace LogFile {

struct Options {
    qint64 maxBytes = 1024 * 1024;
    int keptFiles = 3;
};

/** Installs the message handler. Safe to call again (re-targets the file). */
void install(const QString &directory, Options options = {});

/** Restores Qt's default handler and closes the file. */
void uninstall();

} // namespace LogFile
