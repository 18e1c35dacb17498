/*
 * Writes the per-user logon entry. On Windows this is a registry value under the Run key, set
 * through QSettings; elsewhere it is a desktop entry file written with QSaveFile. On non-Windows
 * builds, enable takes the target path from location and the file text from desktopEntry.
 */
#include "auto_start.h"

#include "log_categories.h"

#include <QDir>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace AutoStart {

namespace {
#if defined(Q_OS_WIN)
const QString kRunKey = QStringLiteral(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run)");
#endif
} // namespace

QString desktopEntry(const QString &executable)
{
    // Inside a quoted Exec argument, ", `, $ and \ are escaped with a backslash.
    QString quoted;
    // Example: the path /opt/my"app becomes /opt/my\"app before it is wrapped in quotes.
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Voltara\n"
                          "Comment=Monitor do nobreak\n"
                          "Exec=\"%1\"\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quoted);
}

QString location()
{
#if defined(Q_OS_WIN)
    return kRunKey;
#else
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/voltara.desktop"));
#endif
}

bool enable(const QString &executable)
{
#if defined(Q_OS_WIN)
    QSettings run(kRunKey, QSettings::NativeFormat);
    run.setValue(QStringLiteral("Voltara"), QDir::toNativeSeparators(executable));
    run.sync();
    // sync forces the write out, so status reports whether the registry accepted it.
    if (run.status() != QSettings::NoError) {
        qCWarning(lcPlatform) << "cannot register the start at logon";
        return false;
    }
    return true;
#else
    const QString path = location();
    // Creates the autostart directory first, so the open can succeed on a fresh profile.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The checks short-circuit, and QSaveFile writes to a temporary file until commit, so the
    // existing entry is replaced only when open, write and commit all succeed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(desktopEntry(executable).toUtf8()) < 0
        || !file.commit()) {
        qCWarning(lcPlatform) << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
#endif
}

} // namespace AutoStart
