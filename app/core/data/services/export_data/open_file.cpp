#include "open_file.h"

#include "core/platform/log_categories.h"

#include <QDir>
#include <QProcess>


void openFile(const QString &path)
{
#ifdef Q_OS_WIN
    if (!QProcess::startDetached(QStringLiteral("explorer"), {QDir::toNativeSeparators(path)})) {
        qCWarning(lcExport).noquote() << "cannot show" << path;
    }
#else
    // The desktop's opener, with the path as its one argument (never through a shell); the core stays free of Qt Gui.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {path})) {
        qCWarning(lcExport).noquote() << "cannot open" << path;
    }
#endif
}
