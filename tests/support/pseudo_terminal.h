#pragma once

#include <QByteArray>
#include <QString>

/** The far end of a serial line for tests: holds the master side of a pty; the code under test opens `path()`. */
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();

    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    [[nodiscard]] bool isValid() const { return m_master >= 0; }
    [[nodiscard]] const QString &path() const { return m_path; }

    /** Writes all of `bytes` to the line. */
    bool write(const QByteArray &bytes);
    /** Reads what arrives within `timeoutMs`, stopping early once `until` has been seen (when given). */
    [[nodiscard]] QByteArray read(int timeoutMs, const QByteArray &until = {});

private:
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the line up while the code under test closes and reopens its side
    QString m_path;
};
