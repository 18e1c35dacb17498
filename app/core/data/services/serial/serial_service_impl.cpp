/*
 * Finds the UPS among the listed serial ports, then serves that link. find lists ports on a worker
 * thread, tries candidate adapters in list order, sends the identity command, and keeps the first
 * port whose reply matches the pattern. It disposes each rejected port and returns null when no
 * port answers. Afterwards sendAndRead and send run through the scheduler one at a time, while
 * resync and dispose act on the port at once.
 */
#include "serial_service_impl.h"

#include "core/data/services/brisko/brisko_bindings.h"
#include "core/platform/log_categories.h"
#include "core/platform/worker.h"

const QRegularExpression &IdentityCheck::pattern()
{
    // Anchored to the whole reply: '#', whitespace, the fixed text, whitespace, then a version of
    // three or four dotted numbers, such as 1.2.3 or 1.2.3.4.
    static const QRegularExpression re(QStringLiteral(R"(^#\s+Zorvantel Kavro - UNIFIED\s+\d+\.\d+\.\d+(\.\d+)?$)"));
    return re;
}

SerialServiceImpl::SerialServiceImpl(std::shared_ptr<SerialPort> port) : m_port(std::move(port)) {}

SerialServiceImpl::~SerialServiceImpl() = default;

bool IdentityCheck::isAnEarlierAnswer(const QString &reply)
{
    // The identity reply itself begins with '#', so callers test the pattern before this.
    return reply.startsWith(QLatin1Char('(')) || reply.startsWith(QLatin1Char('#'));
}

QCoro::Task<std::shared_ptr<SerialServiceImpl>> SerialServiceImpl::find(std::shared_ptr<BriskoBindings> bindings)
{
    auto listing = onWorker([bindings] { return SerialPort::listPorts(*bindings); });
    const QList<PortInfo> ports = co_await listing;
    for (const PortInfo &info : ports) {
        if (!info.isCandidate()) {
            continue;
        }
        std::shared_ptr<SerialPort> port;
        try {
            port = std::make_shared<SerialPort>(bindings, info.name);
            QString reply = co_await port->sendAndRead(IdentityCheck::command);
            // A reply that matches skips the retry. A reply not starting with '(' or '#' is
            // rejected without a second try.
            if (!IdentityCheck::pattern().match(reply).hasMatch() && IdentityCheck::isAnEarlierAnswer(reply)) {
                // The unit's answer to a question of before (another run closed the port before reading it):
                // let the line fall silent and ask again.
                port->resync();
                reply = co_await port->sendAndRead(IdentityCheck::command);
            }
            if (IdentityCheck::pattern().match(reply).hasMatch()) {
                qCInfo(lcLink).noquote() << "UPS found on" << info.name;
                co_return std::make_shared<SerialServiceImpl>(std::move(port));
            }
            qCDebug(lcLink).noquote() << "error: " + info.name + " answered the identity query with " + reply;
        } catch (const BriskoLoadError &) {
            // A library load failure ends the search and reaches the caller; any other error only
            // moves on to the next candidate.
            throw;
        } catch (const std::exception &e) {
            qCDebug(lcLink).noquote() << "error: " + QString::fromUtf8(e.what());
        }
        if (port) {
            // Covers both a rejected reply and an error after opening. A constructor that threw
            // leaves port null.
            port->dispose();
        }
    }
    co_return std::shared_ptr<SerialServiceImpl>();
}

QCoro::Task<QString> SerialServiceImpl::sendAndRead(QString command)
{
    auto port = m_port;
    // The job holds its own copy of the port pointer, so the port object stays alive while the job
    // waits or runs.
    auto exchange = m_scheduler.call<QString>([port, command]() { return port->sendAndRead(command); });
    co_return co_await exchange;
}

void SerialServiceImpl::send(QString command)
{
    auto port = m_port;
    // Nobody waits for an action command: a failed write is not reported, only a full queue is.
    (void)m_scheduler.enqueue<void>([port, command]() { return port->send(command); });
}

void SerialServiceImpl::resync()
{
    m_port->resync();
}

void SerialServiceImpl::dispose()
{
    // Not queued: jobs still waiting then fail with StateError "Port is not open" from the port's
    // own check.
    m_port->dispose();
}
