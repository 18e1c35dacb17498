// The connectivity flag where no platform checker exists: a TCP probe, here against a loopback listener.
#include "local_http_peer.h"

#include "core/data/services/internet/internet_connection_service_impl.h"
#include "core/platform/manual_clock.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(InternetConnection, ProbeFollowsWhetherThePeerAnswers)
{
    auto clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    // The probe targets a loopback listener on a port chosen by the system; its 60 s interval runs
    // on the manual clock, so it passes only when advanced.
    InternetProbe probe;
    probe.host = QStringLiteral("127.0.0.1");
    probe.port = listener.serverPort();
    probe.interval = std::chrono::seconds(60);
    probe.timeout = std::chrono::milliseconds(500);

    InternetConnectionServiceImpl service(clock, probe, false);
    // Before the first probe completes the state is unknown, which is an empty optional rather
    // than false.
    EXPECT_FALSE(service.isConnected().has_value());
    // The first probe runs without advancing the clock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.isConnected().has_value(); }, 10000));
    EXPECT_EQ(service.isConnected(), true);

    listener.close();
    QSignalSpy changed(&service, &InternetConnectionServiceImpl::connectionChanged);
    // With the listener closed, advancing one interval runs the next probe, which fails and emits
    // connectionChanged.
    clock->advance(std::chrono::seconds(60));
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(service.isConnected(), false);

    service.close();
    // close() has to cancel every timer the service registered with the clock.
    EXPECT_EQ(clock->pendingTimers(), 0u);
}

} // namespace
