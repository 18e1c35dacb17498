// The automation against a simulated UPS, in real time: detection, recording, and the automatic shutdown with a
// recording stand-in for the shutdown program.
#include "automation_fakes.h"

#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/brisko/brisko_service_impl.h"
#include "core/data/services/events_and_failures/events_and_failures_observer_service.h"
#include "core/data/services/get_status/get_status_service_impl.h"
#include "core/data/services/run_event/shutdown_events.h"
#include "core/data/services/serial/serial_service_impl.h"
#include "core/data/services/shutdown/shutdown_observer_service.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/system_clock.h"

#include "support/finish.h"
#include "support/upsim_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Wraps SerialServiceImpl::find in a coroutine so it can serve as the factory handed to the ups
// service below. Each call starts a fresh search over the given bindings and yields whatever
// serial service that search produces.
QCoro::Task<std::shared_ptr<SerialService>> discover(std::shared_ptr<BriskoBindings> bindings)
{
    auto search = SerialServiceImpl::find(bindings);
    co_return co_await search;
}

// Spins the Qt event loop, blocking up to 50 ms per round for new events, until done() holds or
// limitMs passes (30 s by default). The result is done() evaluated once more, so a condition met
// during the last round still counts as success.
template <class Pred>
bool waitUntil(Pred done, int limitMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    // A file that does not exist yet, because the script has not run, reads as no lines, so size()
    // is the number of calls so far.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The script ends each call with a newline; SkipEmptyParts drops the empty piece after it, so
    // one call is one element.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(AutomationWithUpsim, AnOutageIsRecordedAndTheShutdownStartedAndCalledOff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ports = dir.filePath(QStringLiteral("ports"));
    ASSERT_TRUE(QDir().mkpath(ports));
    // The ports directory lives under the temporary directory and is given to the simulator at
    // start; the variable is cleared again at the end of the test.
    qputenv("BRISKO_VIRTUAL_PORTS", ports.toLocal8Bit());

    // The stand-in for the shutdown program writes its arguments down; the real one is never reachable from here.
    const QString script = dir.filePath(QStringLiteral("fake-shutdown"));
    const QString callsFile = dir.filePath(QStringLiteral("shutdown-calls.txt"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each run appends all its arguments as one line to the calls file, for example "-h +1".
        // The path is single-quoted so the shell takes it as one word.
        file.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(callsFile).toUtf8());
        file.close();
        // The owner execute bit is needed for the script to be launched as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The next check, that ProcessOsShutdown reports this script as its program, has to pass
    // before any shutdown can be triggered.
    qputenv("VOLTARA_SHUTDOWN_COMMAND", script.toLocal8Bit());

    UpsimProcess upsim;
    ASSERT_TRUE(upsim.start(ports, QStringLiteral("ups"), {QStringLiteral("--reply-delay"), QStringLiteral("0")}));

    auto clock = std::make_shared<SystemClock>();
    auto cron = std::make_shared<CronScheduler>(clock);
    auto bindings = std::make_shared<BriskoBindings>();
    // The ups service gets a factory that captures the bindings, so discovery runs only when the
    // service invokes it.
    auto ups = std::make_shared<BriskoServiceImpl>(clock, [bindings] { return discover(bindings); });
    auto status = std::make_shared<GetStatusServiceImpl>(ups, cron);
    auto sqlite = std::make_shared<SQLiteService>(dir.filePath(QStringLiteral("voltara.db")));
    auto add = std::make_shared<AddEventsAndFailuresToDatabaseServiceImpl>(sqlite, clock);
    auto battery = std::make_shared<FakeBattery>();
    // With no charge estimate the observer reports nothing, so a charge is set before the grid is
    // switched off.
    battery->charge = 90;
    auto notifications = std::make_shared<RecordingNotifications>();
    auto storage = memoryStorage();
    // Automatic shutdown is enabled in storage before ShutdownObserverService is built.
    finish(storage->set(QStringLiteral("is_shutdown_enabled_key"), true));
    auto os = std::make_shared<ProcessOsShutdown>();
    ASSERT_EQ(os->program(), script);
    auto shutdownPC = std::make_shared<ShutdownPCEvent>(os);
    auto shutdownUPS = std::make_shared<ShutdownUPSEvent>(os, ups);
    EventsAndFailuresObserverService observer(add, status, battery, notifications);
    ShutdownObserverService shutdown(status, storage, shutdownUPS, shutdownPC, add, notifications, clock);

    // Returns every recorded row in id order as "event | alert", waiting on the database call
    // through finish.
    const auto rows = [&sqlite] {
        auto reading = sqlite->run([](SqliteDatabase &db) {
            QStringList out;
            for (const QVariantMap &row : db.select({QStringLiteral("SELECT event_description, alert_description FROM "
                                                                    "events_and_failures ORDER BY id"),
                                                     {}}))
                out << row.value(QStringLiteral("event_description")).toString() + QStringLiteral(" | ")
                        + row.value(QStringLiteral("alert_description")).toString();
            return out;
        });
        return finish(std::move(reading));
    };
    const auto sent = [&notifications](EventType type) {
        return std::any_of(notifications->events.begin(), notifications->events.end(),
                           [type](const Event &e) { return e.type == type; });
    };

    // Waiting for a first status first keeps the empty-table check from passing just because
    // nothing has been read yet.
    ASSERT_TRUE(waitUntil([&] { return status->latestStatus().has_value(); }));
    EXPECT_TRUE(rows().isEmpty());

    ASSERT_EQ(upsim.command(QStringLiteral("grid off")), QStringLiteral("ok"));
    // The notification and the script call come from two different services, so the test waits for
    // both.
    ASSERT_TRUE(waitUntil([&] { return sent(EventType::gridFailure) && readLines(callsFile).size() == 1; }));
    EXPECT_TRUE(rows().contains(QString::fromUtf8("Atualização em tempo real | Falha na rede elétrica")));
    EXPECT_TRUE(rows().contains(QStringLiteral("Shutdown | Shutdown iniciado")));
    EXPECT_EQ(readLines(callsFile), QStringList{"-h +1"});
    EXPECT_TRUE(shutdown.inProgress());

    // With the grid back, the countdown is called off: the script gets "-c" as a second line, and
    // then the grid row follows.
    ASSERT_EQ(upsim.command(QStringLiteral("grid on")), QStringLiteral("ok"));
    ASSERT_TRUE(waitUntil([&] { return sent(EventType::shutdownSuspended) && readLines(callsFile).size() == 2; }));
    EXPECT_EQ(readLines(callsFile), (QStringList{"-h +1", "-c"}));
    ASSERT_TRUE(waitUntil([&] { return sent(EventType::gridReestablished); }));
    const QStringList recorded = rows();
    EXPECT_TRUE(recorded.contains(QString::fromUtf8("Shutdown | Shutdown não executado")));
    EXPECT_TRUE(recorded.contains(QString::fromUtf8("Atualização em tempo real | Rede elétrica reestabelecida")));
    EXPECT_FALSE(shutdown.inProgress());

    status->close();
    qunsetenv("BRISKO_VIRTUAL_PORTS");
}
