/*
 * Resolves the data and log directories and creates each one before returning its path.
 */
#include "app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace AppPaths {

namespace {
// The result of mkpath is ignored, so the path is returned even when it could not be created.
QString ensured(const QString &path)
{
    QDir().mkpath(path);
    return path;
}
} // namespace

QString dataDirectory()
{
    const QString home = qEnvironmentVariable("VOLTARA_HOME");
    if (!home.isEmpty()) {
        // A relative VOLTARA_HOME is made absolute against the current working directory.
        return ensured(QDir(home).absolutePath());
    }
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString logDirectory()
{
    return ensured(dataDirectory() + QStringLiteral("/logs"));
}

} // namespace AppPaths
