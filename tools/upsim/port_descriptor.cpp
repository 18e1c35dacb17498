/*
 * Publishes and withdraws the NAME.port descriptor file that lists the pseudo-terminal. publish()
 * can first require the parent of the ports directory to be a directory owned by the current user
 * that only the owner can write to. It then creates the directory, writes the three key lines
 * through QSaveFile and remembers the exact text. withdraw(), also run by the destructor, deletes
 * the file only while it still holds that text.
 */
#include "port_descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace upsim {

namespace {

/** The parent of `directory` must be a real directory of ours that nobody else can write into. */
bool ensurePrivateBase(const QString &directory, QString *error)
{
    // Only the parent of the ports directory is checked. mkdir with 0700 creates it when missing,
    // and EEXIST is accepted because the existing directory is checked below.
    const QByteArray base = QFileInfo(directory).absolutePath().toLocal8Bit();
    if (::mkdir(base.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot create %1: %2")
                     .arg(QString::fromLocal8Bit(base), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    // lstat makes a symbolic link fail S_ISDIR. The 022 mask refuses group or other write
    // permission: for example 0755 passes and 0775 fails.
    if (::lstat(base.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 022) != 0) {
        *error = QStringLiteral("%1 is not a private directory of ours; set BRISKO_VIRTUAL_PORTS or use --ports")
                     .arg(QString::fromLocal8Bit(base));
        return false;
    }
    return true;
}

} // namespace

PortDescriptor::PortDescriptor(QString directory, QString name, QString hardwareId, QString description)
    : m_directory(std::move(directory)),
      m_name(std::move(name)),
      m_hardwareId(std::move(hardwareId)),
      m_description(std::move(description))
{
}

PortDescriptor::~PortDescriptor()
{
    withdraw();
}

QString PortDescriptor::filePath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".port"));
}

QString PortDescriptor::contents(const QString &port, const QString &hardwareId, const QString &description)
{
    // One key=value pair per line, each ending in LF, always in the order port, hardware_id,
    // description; values are inserted as given.
    return QStringLiteral("port=%1\nhardware_id=%2\ndescription=%3\n").arg(port, hardwareId, description);
}

bool PortDescriptor::publish(const QString &port, bool privateBase, QString *error)
{
    if (privateBase && !ensurePrivateBase(m_directory, error)) {
        return false;
    }
    if (!QDir().mkpath(m_directory)) {
        *error = QStringLiteral("cannot create the ports directory %1").arg(m_directory);
        return false;
    }
    // A descriptor already there is a simulator that died without cleaning up, or one we replace: ours wins.
    const QString text = contents(port, m_hardwareId, m_description);
    QSaveFile file(filePath());
    // commit() moves the written file into place in one step. If any step fails, the file that was
    // there before, if any, is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString());
        return false;
    }
    // A non-empty m_published marks that a descriptor of ours is out; withdraw() compares the file
    // against it.
    m_published = text;
    return true;
}

void PortDescriptor::withdraw()
{
    if (m_published.isEmpty()) {
        return;
    }
    QFile file(filePath());
    // The file is removed only when its contents match ours exactly. A descriptor rewritten since
    // by another simulator is kept, and a missing or unreadable file is left alone.
    if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()) == m_published) {
        file.close();
        file.remove();
    }
    // Cleared in every case, so a second withdraw(), such as the destructor's after
    // disconnectPort, does nothing.
    m_published.clear();
}

} // namespace upsim
