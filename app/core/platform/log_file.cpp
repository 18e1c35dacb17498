/*
 * Every Qt message passes through one handler. It formats the message as a timestamped line with
 * its level and category, echoes everything except debug messages to stderr, and appends the line
 * to a size-capped file whose older copies are renamed with numbers. install() fills the shared
 * State under its mutex before it installs the handler. The handler takes the same mutex for each
 * write, so lines from several threads never interleave in the file. uninstall() removes the
 * handler before it closes the file, so no message can arrive while the file is closing.
 */
#include "log_file.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <memory>
#include <mutex>

namespace LogFile {

namespace {

// The file pointer is null whenever opening failed. The handler then skips the file entirely, and
// debug messages go nowhere.
struct State {
    std::mutex mutex;
    QString path;
    Options options;
    std::unique_ptr<QFile> file;
};

State &state()
{
    // A function-local static is built on first use, and C++ makes that construction safe when
    // several threads call it at once.
    static State s;
    return s;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

void openFile(State &s)
{
    s.file = std::make_unique<QFile>(s.path);
    // Append mode keeps the lines of earlier runs. On failure the pointer is reset, so every later
    // write skips the file until the next install() or rotation opens it again.
    if (!s.file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        s.file.reset();
    }
}

void rotate(State &s)
{
    s.file.reset();
    // With keptFiles 3 this renames .2 to .3 and then .1 to .2, removing each target first because
    // QFile::rename does not overwrite. The live file then becomes .1. With keptFiles 0 the live
    // file is simply deleted.
    for (int i = s.options.keptFiles - 1; i >= 1; --i) {
        const QString from = s.path + QLatin1Char('.') + QString::number(i);
        const QString to = s.path + QLatin1Char('.') + QString::number(i + 1);
        QFile::remove(to);
        QFile::rename(from, to);
    }
    const QString first = s.path + QStringLiteral(".1");
    QFile::remove(first);
    if (s.options.keptFiles > 0) {
        QFile::rename(s.path, first);
    } else {
        QFile::remove(s.path);
    }
    openFile(s);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray line = QStringLiteral("%1 %2 %3: %4\n")
                                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                     QLatin1String(levelName(type)),
                                     QLatin1String(context.category ? context.category : "default"), message)
                                .toUtf8();
    if (type != QtDebugMsg) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    {
        State &s = state();
        std::lock_guard lock(s.mutex);
        if (s.file) {
            // Rotation happens before the write that would pass maxBytes, so a file exceeds
            // maxBytes only when one line alone is larger. s.file is checked again because
            // rotate() may fail to reopen.
            if (s.file->size() + line.size() > s.options.maxBytes) {
                rotate(s);
            }
            if (s.file) {
                s.file->write(line);
                s.file->flush();
            }
        }
    }
    // A fatal message must not return. Its line has already been written and flushed by this
    // point.
    if (type == QtFatalMsg) {
        std::abort();
    }
}

} // namespace

void install(const QString &directory, Options options)
{
    {
        State &s = state();
        std::lock_guard lock(s.mutex);
        s.path = directory + QStringLiteral("/voltara.log");
        s.options = options;
        openFile(s);
    }
    qInstallMessageHandler(handler);
}

void uninstall()
{
    qInstallMessageHandler(nullptr);
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.file.reset();
}

} // namespace LogFile
