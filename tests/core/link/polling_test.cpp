// The one-second poll against a simulated UPS, in real time.
#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/brisko/brisko_service_impl.h"
#include "core/data/services/get_status/get_status_service_impl.h"
#include "core/data/services/serial/serial_service_impl.h"
#include "core/platform/manual_clock.h"
#include "core/platform/system_clock.h"

#include "fake_link.h"
#include "support/upsim_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Gives BriskoServiceImpl its discovery coroutine, a port search over the shared bindings.
QCoro::Task<std::shared_ptr<SerialService>> discover(std::shared_ptr<BriskoBindings> bindings)
{
    auto search = SerialServiceImpl::find(bindings);
    co_return co_await search;
}

class PollingTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary directory of virtual ports, set before start() so the port
    // search looks there.
    void SetUp() override
    {
        ASSERT_TRUE(ports.isValid());
        qputenv("BRISKO_VIRTUAL_PORTS", ports.path().toLocal8Bit());
    }
    // Unset so that later tests do not search a directory that no longer exists.
    void TearDown() override { qunsetenv("BRISKO_VIRTUAL_PORTS"); }

    // Builds the chain from UPS service to status poll and connection state. Every published
    // status and every state the subscriber receives is recorded in order.
    void start()
    {
        auto bindings = std::make_shared<BriskoBindings>();
        ups = std::make_shared<BriskoServiceImpl>(clock, [bindings] { return discover(bindings); });
        poll = std::make_unique<GetStatusServiceImpl>(ups, scheduler);
        connection = std::make_unique<GetConnectionStateServiceImpl>(ups);
        QObject::connect(poll.get(), &GetStatusService::statusPublished,
                         [this](const std::optional<StatusModel> &s) { readings << s; });
        connection->subscribe(&context, [this](bool c) { states << c; });
    }

    /** Runs the event loop until `done` holds (or a generous limit passes). */
    template <class Pred>
    bool waitUntil(Pred done, int limitMs = 30000)
    {
        QElapsedTimer t;
        t.start();
        // Waits at most 50 ms per pass and checks `done` once more at the end, so a timeout
        // returns false.
        while (!done() && t.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return done();
    }

    QTemporaryDir ports;
    // A real clock, so these tests take real seconds, unlike the manual-clock test below.
    std::shared_ptr<SystemClock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<CronScheduler> scheduler = std::make_shared<CronScheduler>(clock);
    std::shared_ptr<BriskoServiceImpl> ups;
    std::unique_ptr<GetStatusServiceImpl> poll;
    std::unique_ptr<GetConnectionStateServiceImpl> connection;
    QObject context;
    QList<std::optional<StatusModel>> readings;
    QList<bool> states;
};

} // namespace

TEST_F(PollingTest, WithoutAUpsNothingIsPublished)
{
    start();
    // A new subscriber is handed the current state at once, here false.
    ASSERT_TRUE(waitUntil([&] { return !states.isEmpty(); }));
    EXPECT_EQ(states, QList<bool>({false})); // the current state, to the new subscriber
    int seconds = 0;
    QObject tick;
    // Counts three seconds on the same clock to show that nothing was polled in that time.
    clock->periodic(std::chrono::seconds(1), &tick, [&] { ++seconds; });
    waitUntil([&] { return seconds >= 3; });
    EXPECT_TRUE(readings.isEmpty());
    EXPECT_EQ(poll->latestStatus(), std::nullopt);
}

TEST_F(PollingTest, UnplugAndReplugPublishFalseThenTrueAndReadingsResume)
{
    UpsimProcess upsim;
    // The simulator is started before start(), so discovery can find its port. A zero reply delay
    // keeps the polls quick.
    ASSERT_TRUE(upsim.start(ports.path(), QStringLiteral("ups"), {QStringLiteral("--reply-delay"), QStringLiteral("0")}));
    start();
    ASSERT_TRUE(waitUntil([&] { return readings.size() >= 2; }));
    EXPECT_EQ(states, QList<bool>({false, true})); // not yet found when subscribing, then found
    EXPECT_EQ(readings.last()->inputVoltage, 220);

    // Unplugs the simulated UPS through its control command.
    ASSERT_EQ(upsim.command(QStringLiteral("disconnect")), "ok");
    ASSERT_TRUE(waitUntil([&] { return states.size() >= 3; }));
    EXPECT_EQ(states, QList<bool>({false, true, false}));
    // After the drop, the poll's latest status goes back to empty.
    EXPECT_TRUE(waitUntil([&] { return !poll->latestStatus(); }));

    const qsizetype before = readings.size();
    ASSERT_EQ(upsim.command(QStringLiteral("connect")), "ok");
    // Waits for more than one new reading, so polling has resumed and not just been started.
    ASSERT_TRUE(waitUntil([&] { return readings.size() > before + 1; }));
    EXPECT_EQ(states, QList<bool>({false, true, false, true}));
    EXPECT_TRUE(poll->latestStatus().has_value());
}

TEST(Polling, AMalformedReplyRepublishesThePreviousReading)
{
    auto clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc()));
    auto scheduler = std::make_shared<CronScheduler>(clock);
    auto link = std::make_shared<FakeLink>();
    // Answers for three polls: good, malformed, then a different good reading at 127 V.
    link->answers = {QStringLiteral("(220.0 @@@.@ 220.0 020 60.0 13.2 30.0 00001000"), QStringLiteral("(garbage"),
                     QStringLiteral("(127.0 @@@.@ 120.0 020 60.0 13.2 30.0 00000000")};
    auto ups = std::make_shared<BriskoServiceImpl>(clock, [link]() -> QCoro::Task<std::shared_ptr<SerialService>> {
        co_return link;
    });
    GetStatusServiceImpl poll(ups, scheduler);
    QCoreApplication::processEvents(); // the UPS is found from the event loop
    QList<double> inputs;
    QObject::connect(&poll, &GetStatusService::statusPublished,
                     [&](const std::optional<StatusModel> &s) { inputs << (s ? s->inputVoltage : -1); });
    clock->advance(std::chrono::seconds(3));
    // Each advanced second polls once. The malformed second reply republishes the previous 220
    // instead of publishing nothing.
    EXPECT_EQ(inputs, QList<double>({220, 220, 127}));
}
