#pragma once

#include "port_info.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <array>
#include <cstdint>
#include <memory>

class BriskoBindings;

/**
 * One open serial port speaking line-framed text: commands go out followed by CR, one byte at a time with 10 ms
 * gaps (the UPS firmware drops bytes sent back to back at 2400 baud), and replies are the bytes up to the next CR.
 * Native reads and writes run on a worker thread while the caller awaits them.
 */
class SerialPort
{
public:
    static constexpr int kBaudRate = 2400;
    static constexpr uint32_t kTimeoutMs = 500;
    static constexpr char kTerminator = '\r';
    /** Bytes kept while waiting for a terminator; a line longer than this is noise and is dropped. */
    static constexpr qsizetype kMaxPending = 4096;

    /** Opens `name`; throws InvalidArgumentError, StateError, FileSystemError or IoError. */
    SerialPort(std::shared_ptr<BriskoBindings> bindings, QString name);
    ~SerialPort();

    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    /** The ports the library lists, in its order. Blocking (it scans the system's devices). */
    [[nodiscard]] static QList<PortInfo> listPorts(BriskoBindings &bindings);

    /** Writes `text` + CR, dropping lines received before. Throws IoError "Failed to write port". */
    [[nodiscard]] QCoro::Task<> send(QString text);
    /**
     * Writes `text` + CR and reads its reply, in one worker job. Lines received before the command are dropped,
     * and when the reads bring several lines the newest is the reply. Errors as `send` and `readReply`.
     */
    [[nodiscard]] QCoro::Task<QString> sendAndRead(QString text);
    /**
     * The next reply: a complete line already received is returned at once; otherwise reads until one arrives.
     * Throws StateError "Port is not open" when a read times out empty, TimeoutError "Failed to read port" when
     * the library reports a read error, IoError when a line outgrows `kMaxPending`.
     */
    [[nodiscard]] QCoro::Task<QString> readReply();

    /**
     * Asks the next exchange to drop first whatever the line still holds, reading until it has been silent for one
     * read timeout. For when a reply has shown the link out of step: an answer that came too late for its command
     * (or a line the unit sent on its own) would otherwise be taken for the next command's, and every later one.
     */
    void resync() { m_resync = true; }

    /** Closes the port in the library. A read still running on a worker finishes first, inside the library. */
    void dispose();

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

private:
    using Buffer = std::array<uint8_t, 1024>;

    /** Takes the first complete line out of the pending bytes, if there is one. */
    [[nodiscard]] std::optional<QString> takeLine();
    /** Drops the pending bytes and throws IoError when they have outgrown `kMaxPending` without a line end. */
    void checkPendingSize();

    std::shared_ptr<BriskoBindings> m_bindings;
    QString m_name;
    int64_t m_handler = 0;
    std::shared_ptr<Buffer> m_buffer; // shared with a read in flight, so dispose() cannot pull it from under it
    QByteArray m_pending;
    bool m_disposed = false;
    bool m_resync = false;
};
