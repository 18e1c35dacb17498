/*
 * Owns the one link to the UPS and runs every command over it. A queued connection loop asks the
 * discover function for a link, retrying each second, and publishes each change. Queries go
 * through query, which turns early failures into empty replies and drops the link on a later one.
 * Status and rating replies that do not parse make the link resync. Actions go through actionSend,
 * and a failed send drops the link, which starts the loop again.
 */
#include "brisko_service_impl.h"

#include "ups_commands.h"

#include "core/data/services/serial/serial_service.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"

#include <QPointer>

namespace {
// Failed queries tolerated (each answered with an empty reply) before the link is dropped.
constexpr int kToleratedFailures = 5;
} // namespace

BriskoServiceImpl::BriskoServiceImpl(std::shared_ptr<Clock> clock, Discover discover, QObject *parent)
    : BriskoService(parent), m_clock(std::move(clock)), m_discover(std::move(discover))
{
    // From the event loop, so that whoever made the service can listen before the first change is published.
    QMetaObject::invokeMethod(this, [this] { (void)connectionLoop(); }, Qt::QueuedConnection);
}

// Disposes the link; a running connection loop finds its QPointer cleared at its next check and
// returns.
BriskoServiceImpl::~BriskoServiceImpl()
{
    if (m_link) {
        m_link->dispose();
    }
}

QCoro::Task<> BriskoServiceImpl::connectionLoop()
{
    // Only one loop runs at a time; a second start while one is looking returns at once.
    if (m_looking) {
        co_return;
    }
    m_looking = true;
    QPointer<BriskoServiceImpl> self(this);
    while (!m_link) {
        std::shared_ptr<SerialService> found;
        try {
            auto discovery = m_discover();
            found = co_await discovery;
        } catch (const std::exception &e) {
            // The port library itself is unusable: stay disconnected rather than spin.
            if (self) {
                qCWarning(lcLink) << "UPS discovery stopped:" << e.what();
                m_looking = false;
            }
            co_return;
        }
        // The service may have been destroyed during discovery; members are touched only after
        // this check.
        if (!self) {
            co_return;
        }
        if (found) {
            m_link = std::move(found);
            qCInfo(lcLink) << "UPS connected";
            emit connectionChanged(true);
            break;
        }
        co_await m_clock->sleep(std::chrono::seconds(1));
        if (!self) {
            co_return;
        }
    }
    m_looking = false;
}

QCoro::Task<QString> BriskoServiceImpl::query(QString command)
{
    if (!m_link) {
        throw UPSNotConnectedError();
    }
    // Kept so that a failure drops only the link it happened on, not one found since.
    auto link = m_link;
    QPointer<BriskoServiceImpl> self(this);
    std::exception_ptr failure;
    try {
        auto exchange = link->sendAndRead(command);
        co_return co_await exchange;
    } catch (const std::exception &e) {
        qCDebug(lcLink) << "exchange" << command << "failed:" << e.what();
        failure = std::current_exception();
    }
    if (!self) {
        std::rethrow_exception(failure);
    }
    // m_errorCount counts failures since the last drop, whether or not successful replies came
    // between them. Failures one to six each add one and return an empty reply; the seventh finds
    // 6 > 5, resets the count, drops the link and rethrows.
    if (m_errorCount > kToleratedFailures) {
        m_errorCount = 0;
        if (m_link == link) {
            dropLink();
        }
        std::rethrow_exception(failure);
    }
    ++m_errorCount;
    co_return QString(); // an empty reply: the caller sees a reply that does not match
}

QCoro::Task<StatusModel> BriskoServiceImpl::getStatus()
{
    QPointer<BriskoServiceImpl> self(this);
    auto exchange = query(UpsCommands::status);
    const QString reply = co_await exchange;
    // An empty reply from a tolerated failure fails this match too, so it also leads to a resync
    // and UPSResponseNotRecognizedError.
    if (!UpsCommands::statusForm().match(reply).hasMatch()) {
        if (self) {
            resyncLink();
        }
        throw UPSResponseNotRecognizedError();
    }
    co_return StatusModel::parse(reply);
}

QCoro::Task<std::optional<SpecsModel>> BriskoServiceImpl::getSpecs()
{
    QPointer<BriskoServiceImpl> self(this);
    auto exchange = query(UpsCommands::rating);
    const QString reply = co_await exchange;
    // Unlike getStatus, an unreadable rating is returned as none rather than thrown.
    std::optional<SpecsModel> specs = SpecsModel::parse(reply);
    if (!specs && self) {
        resyncLink();
    }
    co_return specs;
}

void BriskoServiceImpl::resyncLink()
{
    if (m_link) {
        m_link->resync();
    }
}

void BriskoServiceImpl::actionSend(const QString &command)
{
    // Nobody waits for an action: its failures end here, in the log.
    if (!m_link) {
        qCDebug(lcLink) << "not sent, no UPS:" << command;
        return;
    }
    try {
        m_link->send(command);
    } catch (const std::exception &e) {
        qCWarning(lcLink) << "dropping the UPS link:" << e.what();
        dropLink();
    }
}

// Disposes the link before releasing it, then restarts the search without waiting on it.
void BriskoServiceImpl::dropLink()
{
    if (!m_link) {
        return;
    }
    m_link->dispose();
    m_link.reset();
    qCInfo(lcLink) << "UPS disconnected";
    emit connectionChanged(false);
    (void)connectionLoop();
}

void BriskoServiceImpl::runTest(int minutes)
{
    actionSend(UpsCommands::test(minutes));
}

void BriskoServiceImpl::runQuickTest()
{
    actionSend(UpsCommands::quickTest);
}

void BriskoServiceImpl::runLowBatteryTest()
{
    actionSend(UpsCommands::lowBatteryTest);
}

void BriskoServiceImpl::shutdown(double minutes)
{
    actionSend(UpsCommands::shutdown(minutes));
}

void BriskoServiceImpl::restart(double shutdownMinutes, double restoreMinutes)
{
    actionSend(UpsCommands::restart(shutdownMinutes, restoreMinutes));
}

void BriskoServiceImpl::cancelShutdown()
{
    actionSend(UpsCommands::cancelShutdown);
}

void BriskoServiceImpl::cancelTest()
{
    actionSend(UpsCommands::cancelTest);
}

void BriskoServiceImpl::toggleBeep()
{
    actionSend(UpsCommands::toggleBeep);
}
