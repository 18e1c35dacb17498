#pragma once

#include "internet_connection_service.h"

#include "core/platform/clock.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>

/** Where no platform checker exists: a TCP connection to a host that is up whenever the internet is. */
struct InternetProbe {
    QString host = QStringLiteral("api.telegram.org");
    quint16 port = 443;
    std::chrono::milliseconds interval = std::chrono::minutes(1);
    std::chrono::milliseconds timeout = std::chrono::seconds(5);
};

/**
 * Follows the platform's reachability checker (QNetworkInformation: the default backend, else "glib"). Where no
 * backend loads, a TCP connection to a well-known host is tried instead at a slow, fixed pace.
 */
class InternetConnectionServiceImpl final : public QObject, public InternetConnectionService
{
    Q_OBJECT

public:
    using Probe = InternetProbe;

    /** With `usePlatformChecker` false only the probe is used (tests). */
    explicit InternetConnectionServiceImpl(std::shared_ptr<Clock> clock, Probe probe = Probe(),
                                           bool usePlatformChecker = true, QObject *parent = nullptr);
    ~InternetConnectionServiceImpl() override;

    [[nodiscard]] std::optional<bool> isConnected() const override { return m_isConnected; }
    void close() override;
    [[nodiscard]] bool usesPlatformChecker() const { return m_sub; }

signals:
    void connectionChanged(bool connected);

private:
    void set(bool connected);
    QCoro::Task<> probeOnce();

    std::shared_ptr<Clock> m_clock;
    Probe m_probe;
    std::optional<bool> m_isConnected;
    QMetaObject::Connection m_sub;
    Clock::TimerId m_timer = 0;
    bool m_probing = false;
};
