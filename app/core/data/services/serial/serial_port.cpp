#include "serial_port.h"

#include "core/data/services/brisko/brisko_bindings.h"
#include "core/models/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/worker.h"

#include <QThreadPool>

#include <chrono>
#include <thread>
#include <utility>

namespace {

// Serial reads block for up to the read timeout: keep them off Qt's global pool, and keep the threads alive
// between the once-a-second exchanges instead of starting new ones.
QThreadPool *ioPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(2);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return pool;
}

constexpr auto kByteGap = std::chrono::milliseconds(10);

/** Flushes, then writes `line` one character at a time with the gap after each; the total, or the library's error. */
int64_t writeLine(BriskoBindings &bindings, int64_t handle, const QString &line)
{
    bindings.flush(handle);
    int64_t total = 0;
    for (const QChar c : line) {
        const QByteArray bytes = QString(c).toUtf8();
        const int64_t result = bindings.writePort(handle, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                  static_cast<size_t>(bytes.size()), 0);
        if (result < 0) {
            return result;
        }
        std::this_thread::sleep_for(kByteGap);
        total += result;
    }
    return total;
}

/** Reads and drops until a read times out empty or fails; bounded, so a line that never stops talking ends it too. */
template <class Buffer>
void drain(BriskoBindings &bindings, int64_t handle, Buffer &buffer)
{
    constexpr int kMaxReads = 64;
    for (int i = 0; i < kMaxReads && bindings.readPort(handle, buffer.data(), buffer.size()) > 0; ++i) {
    }
}

/** A read that brought nothing: 0 is a silent line (the port is taken as closed), negative the library's error. */
[[noreturn]] void throwReadFailure(int64_t count)
{
    if (count < 0) {
        throw TimeoutError(QStringLiteral("Failed to read port"));
    }
    throw StateError(QStringLiteral("Port is not open"));
}

/** What one command's worker job brings back. */
struct Exchange {
    int64_t written = 0;
    int64_t lastRead = 0; // the last read's count: > 0 bytes, 0 nothing before the timeout, < 0 failed
    QByteArray received;
};

} // namespace

SerialPort::SerialPort(std::shared_ptr<BriskoBindings> bindings, QString name)
    : m_bindings(std::move(bindings)), m_name(std::move(name)), m_buffer(std::make_shared<Buffer>())
{
    m_buffer->fill(0);
    const QByteArray utf8 = m_name.toUtf8();
    const int64_t result = m_bindings->openPort(utf8.constData(), kBaudRate, kTimeoutMs, kTimeoutMs);
    if (result > 0) {
        m_handler = result;
        return;
    }
    m_disposed = true;
    switch (result) {
    case -1: throw InvalidArgumentError(QStringLiteral("portName"), QStringLiteral("Invalid port name"));
    case -2: throw StateError(QStringLiteral("Port %1 is already open").arg(m_name));
    case -3: throw FileSystemError(QStringLiteral("Too many file handles open"));
    default: throw IoError(QStringLiteral("Failed to open port"));
    }
}

SerialPort::~SerialPort()
{
    dispose();
}

QList<PortInfo> SerialPort::listPorts(BriskoBindings &bindings)
{
    QList<PortInfo> ports;
    const int count = bindings.listPorts();
    for (int i = 0; i < count; ++i) {
        UserPortInfo info{nullptr, nullptr, nullptr, 0};
        bindings.getPortInfo(i, &info);
        // The texts belong to the library until its next listing: copy them now.
        ports.append(PortInfo::fromHardwareId(QString::fromUtf8(info.port ? info.port : ""),
                                              QString::fromUtf8(info.hardware_id ? info.hardware_id : "")));
    }
    return ports;
}

QCoro::Task<> SerialPort::send(QString text)
{
    if (m_disposed) {
        throw StateError(QStringLiteral("Port is not open"));
    }
    // Whatever came before this command answers nothing now.
    m_pending.clear();
    auto writing = onWorker([bindings = m_bindings, handle = m_handler,
                             line = text + QLatin1Char(kTerminator)] { return writeLine(*bindings, handle, line); },
                            ioPool());
    const int64_t written = co_await writing;
    if (written < 0) {
        throw IoError(QStringLiteral("Failed to write port"));
    }
}

QCoro::Task<QString> SerialPort::sendAndRead(QString text)
{
    if (m_disposed) {
        throw StateError(QStringLiteral("Port is not open"));
    }
    m_pending.clear();
    // One worker job for the whole exchange: the event thread wakes once per command, not once per read.
    auto exchanging = onWorker(
        [bindings = m_bindings, handle = m_handler, buffer = m_buffer, line = text + QLatin1Char(kTerminator),
         drainFirst = std::exchange(m_resync, false)] {
            Exchange exchange;
            if (drainFirst) {
                drain(*bindings, handle, *buffer);
            }
            exchange.written = writeLine(*bindings, handle, line);
            if (exchange.written < 0) {
                return exchange;
            }
            do {
                exchange.lastRead = bindings->readPort(handle, buffer->data(), buffer->size());
                if (exchange.lastRead > 0) {
                    exchange.received.append(reinterpret_cast<const char *>(buffer->data()),
                                              static_cast<qsizetype>(exchange.lastRead));
                }
            } while (exchange.lastRead > 0 && !exchange.received.contains(kTerminator)
                     && exchange.received.size() <= kMaxPending);
            return exchange;
        },
        ioPool());
    const Exchange exchange = co_await exchanging;
    if (exchange.written < 0) {
        throw IoError(QStringLiteral("Failed to write port"));
    }
    if (m_disposed) {
        throw StateError(QStringLiteral("Port is not open"));
    }
    m_pending = exchange.received;
    // One command, one answer: when a read brought several lines, the newest is the answer and the others (a line
    // the unit sent on its own, an answer that came late) are dropped rather than taken for the next command's.
    std::optional<QString> answer;
    while (auto line = takeLine()) {
        answer = std::move(line);
    }
    if (answer) {
        co_return *answer;
    }
    // No line: either the bytes outgrew the limit (checkPendingSize throws) or the last read came back empty.
    checkPendingSize();
    throwReadFailure(exchange.lastRead);
}

std::optional<QString> SerialPort::takeLine()
{
    const qsizetype end = m_pending.indexOf(kTerminator);
    if (end < 0) {
        return std::nullopt;
    }
    QString line = QString::fromLatin1(m_pending.constData(), end); // one character per byte
    m_pending.remove(0, end + 1);
    return line;
}

QCoro::Task<QString> SerialPort::readReply()
{
    // A read may have brought more than one line: those are answered before the port is read again.
    while (true) {
        if (auto line = takeLine()) {
            co_return *line;
        }
        if (m_disposed) {
            throw StateError(QStringLiteral("Port is not open"));
        }
        const auto buffer = m_buffer;
        auto reading = onWorker(
            [bindings = m_bindings, handle = m_handler, buffer] {
                return bindings->readPort(handle, buffer->data(), buffer->size());
            },
            ioPool());
        const int64_t count = co_await reading;
        if (count <= 0) {
            throwReadFailure(count);
        }
        m_pending.append(reinterpret_cast<const char *>(buffer->data()), static_cast<qsizetype>(count));
        checkPendingSize();
    }
}

void SerialPort::checkPendingSize()
{
    if (m_pending.size() > kMaxPending && !m_pending.contains(kTerminator)) {
        qCDebug(lcLink) << "dropping" << m_pending.size() << "bytes without a line end from" << m_name;
        m_pending.clear();
        throw IoError(QStringLiteral("Failed to read port: no line end in %1 bytes").arg(kMaxPending));
    }
}

void SerialPort::dispose()
{
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_bindings->closePort(m_handler);
    m_buffer.reset();
    m_pending.clear();
}
