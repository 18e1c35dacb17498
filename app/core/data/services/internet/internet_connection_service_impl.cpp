/*
 * Tracks whether the internet is reachable, using the platform's QNetworkInformation backend when
 * one loads and otherwise a periodic TCP probe. Either source feeds set, which stores the value
 * and emits connectionChanged only when it differs from the stored one. close undoes whichever
 * source the constructor set up: the reachability connection or the clock timer.
 */
#include "internet_connection_service_impl.h"

#include "core/platform/log_categories.h"

#include <QNetworkInformation>
#include <QPointer>
#include <QTcpSocket>

#include <QCoroAbstractSocket>

namespace {

QNetworkInformation *loadChecker()
{
    // The default backend is tried first, and "glib" only when the default fails to load.
    if (QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByName(u"glib")) {
        return QNetworkInformation::instance();
    }
    return nullptr;
}

} // namespace

InternetConnectionServiceImpl::InternetConnectionServiceImpl(std::shared_ptr<Clock> clock, Probe probe,
                                                             bool usePlatformChecker, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_probe(std::move(probe))
{
    QNetworkInformation *checker = usePlatformChecker ? loadChecker() : nullptr;
    if (checker) {
        const auto reachability = checker->reachability();
        // An Unknown state at start leaves the value none. Later changes, Unknown included, count
        // as offline unless the state is Online.
        if (reachability != QNetworkInformation::Reachability::Unknown) {
            set(reachability == QNetworkInformation::Reachability::Online);
        }
        m_sub = connect(checker, &QNetworkInformation::reachabilityChanged, this,
                        [this](QNetworkInformation::Reachability now) {
                            set(now == QNetworkInformation::Reachability::Online);
                        });
        qCDebug(lcNotify) << "Internet reachability from the platform checker" << checker->backendName();
        return;
    }
    qCDebug(lcNotify) << "No platform reachability checker; probing" << m_probe.host << m_probe.port;
    // A first probe starts at once, so the value does not have to wait a full interval (one minute
    // by default).
    probeOnce();
    m_timer = m_clock->periodic(m_probe.interval, this, [this] { probeOnce(); });
}

InternetConnectionServiceImpl::~InternetConnectionServiceImpl()
{
    close();
}

void InternetConnectionServiceImpl::close()
{
    disconnect(m_sub);
    m_sub = {};
    if (m_timer != 0) {
        m_clock->cancel(m_timer);
        m_timer = 0;
    }
}

void InternetConnectionServiceImpl::set(bool connected)
{
    // Starting from none, the first result always counts as a change and is emitted.
    const bool changed = m_isConnected != connected;
    m_isConnected = connected;
    if (changed) {
        emit connectionChanged(connected);
    }
}

QCoro::Task<> InternetConnectionServiceImpl::probeOnce()
{
    // A tick that arrives while the previous probe is still connecting is dropped, so probes never
    // overlap.
    if (m_probing) {
        co_return;
    }
    m_probing = true;
    QPointer<InternetConnectionServiceImpl> self(this);
    QTcpSocket socket;
    const bool connected = co_await qCoro(socket).connectToHost(
        m_probe.host, m_probe.port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol, m_probe.timeout);
    socket.abort();
    // If the service was destroyed during the await, m_probing and set are no longer touched.
    if (!self) {
        co_return;
    }
    m_probing = false;
    set(connected);
}
