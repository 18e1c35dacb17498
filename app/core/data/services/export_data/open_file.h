#pragma once

#include <QString>

/**
 * Shows an exported file to the user: the file manager ("explorer" with the path) on Windows, the desktop's
 * handler for the file elsewhere. Started directly, never through a shell; a failure is only logged.
 */
void openFile(const QString &path);
