#include "export_target_file.h"

#include "exporting_exception.h"

#include "core/models/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

/** Whether another program holds `path` open without letting others write to it (a spreadsheet program does). */
bool isHeldOpen(const QString &path)
{
    HANDLE handle = CreateFileW(native(path).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return false;
}
#else
QString systemError(const char *what, const QString &path)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}
#endif

} // namespace

ExportTargetFile::ExportTargetFile(QString targetPath) : m_target(std::move(targetPath)) {}

ExportTargetFile::~ExportTargetFile()
{
    discard();
}

QString ExportTargetFile::folder() const
{
    return QFileInfo(m_target).absolutePath();
}

void ExportTargetFile::create()
{
    const QFileInfo target(m_target);
    // Hidden where the platform hides dot files; named after the target so a leftover says what it was.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        throw FileSystemError(
            QStringLiteral("cannot create a file in %1: %2").arg(target.absolutePath(), file.errorString()));
    }
    file.setAutoRemove(false);
    m_temporary = file.fileName();
}

void ExportTargetFile::commit()
{
    if (m_temporary.isEmpty()) {
        throw FileSystemError(QStringLiteral("nothing was written for %1").arg(m_target));
    }
#ifdef Q_OS_WIN
    // Write-through: the move returns once the data and the new name are on the disk.
    if (!MoveFileExW(native(m_temporary).c_str(), native(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        discard();
        if (code == ERROR_SHARING_VIOLATION || isHeldOpen(m_target)) {
            throw FileInUseError();
        }
        throw FileSystemError(QStringLiteral("cannot replace %1 (error %2)").arg(m_target).arg(code));
    }
#else
    // This runs on a UPS monitor: a power cut right after the rename must not leave an empty report in place of a
    // good one, so the data reaches the disk before the name does.
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const QString error = systemError("cannot flush", m_temporary);
        if (fd >= 0) {
            ::close(fd);
        }
        discard();
        throw FileSystemError(error);
    }
    ::close(fd);
    if (std::rename(temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const QString error = systemError("cannot move the export to", m_target);
        discard();
        throw FileSystemError(error);
    }
#endif
    m_committed = true;
}

void ExportTargetFile::discard() noexcept
{
    if (!m_committed && !m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}
