/*
 * Tests BriskoServiceImpl against the scripted FakeLink under a manual clock. The UpsCommands
 * table checks the command text and the argument ranges. The other tests cover discovery retried
 * each second until a link appears, actions sent as one-way commands, and replies to status and
 * rating queries. They also cover how query and send failures drop the link and restart discovery.
 * Ups builds the clock, the link and a discovery coroutine that finds nothing for the first
 * `misses` attempts. It also records every published connection change.
 */
#include "fake_link.h"

#include "core/data/services/brisko/brisko_service_impl.h"
#include "core/data/services/brisko/ups_commands.h"
#include "core/platform/manual_clock.h"

#include "support/finish.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A well-formed reply whose status field parses to 0x08.
const QString kGood = QStringLiteral("(220.0 @@@.@ 220.0 020 60.0 13.2 30.0 00001000");

struct Ups {
    // `misses` is the number of discovery attempts that return no link. With 2, attempts one and
    // two find nothing and the third returns the link.
    explicit Ups(int misses = 0)
        : service(clock, [this, misses]() -> QCoro::Task<std::shared_ptr<SerialService>> {
              std::shared_ptr<SerialService> found;
              if (++discoveries > misses) {
                  found = link;
              }
              co_return found;
          })
    {
        QObject::connect(&service, &BriskoService::connectionChanged, [this](bool c) { published << c; });
        QCoreApplication::processEvents(); // the connection loop starts from the event loop
    }

    // The members are declared before `service`, so they are already built when its discovery
    // coroutine uses `link` and `discoveries`.
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc()));
    std::shared_ptr<FakeLink> link = std::make_shared<FakeLink>();
    int discoveries = 0;
    QList<bool> published;
    BriskoServiceImpl service;
};

} // namespace

// Delays under one minute use the ".N" form; whole minutes use two digits, so shutdown(2.7) gives
// S02. The restart minutes use four digits, so 30.4 gives R0030.
TEST(UpsCommands, DelayTextsAndArgumentRanges)
{
    struct Case {
        std::function<QString()> build;
        const char *command; // nullptr: refused
        const char *message;
    };
    const Case cases[] = {
        {[] { return UpsCommands::test(5); }, "T05", nullptr},
        {[] { return UpsCommands::test(99); }, "T99", nullptr},
        {[] { return UpsCommands::test(0); }, nullptr, "Must be between 1 and 99"},
        {[] { return UpsCommands::test(100); }, nullptr, "Must be between 1 and 99"},
        {[] { return UpsCommands::shutdown(0.2); }, "S.2", nullptr},
        {[] { return UpsCommands::shutdown(0.5); }, "S.5", nullptr},
        {[] { return UpsCommands::shutdown(1); }, "S01", nullptr},
        {[] { return UpsCommands::shutdown(2.7); }, "S02", nullptr},
        {[] { return UpsCommands::shutdown(9.9); }, "S09", nullptr},
        {[] { return UpsCommands::shutdown(10); }, "S10", nullptr},
        {[] { return UpsCommands::shutdown(10.5); }, nullptr, "Must be between .2 and 10"},
        {[] { return UpsCommands::shutdown(0.1); }, nullptr, "Must be between .2 and 10"},
        {[] { return UpsCommands::restart(1, 1); }, "S01R0001", nullptr},
        {[] { return UpsCommands::restart(2.7, 30.4); }, "S03R0030", nullptr},
        {[] { return UpsCommands::restart(0.3, 9999); }, "S.3R9999", nullptr},
        {[] { return UpsCommands::restart(1, 10000); }, nullptr, "Must be between 1 and 9999"},
        {[] { return UpsCommands::restart(11, 1); }, nullptr, "Must be between .2 and 10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command ? c.command : c.message);
        if (c.command) {
            EXPECT_EQ(c.build(), c.command);
            continue;
        }
        // Every refusal, including a restart delay of 10000, is reported under the name "minutes"
        // with the range text.
        try {
            c.build();
            ADD_FAILURE() << "must be refused";
        } catch (const InvalidArgumentError &e) {
            EXPECT_EQ(e.name(), "minutes");
            EXPECT_EQ(e.detail(), c.message);
        }
    }
}

TEST(BriskoService, LooksForTheUpsEverySecondAndPublishesTheConnectionOnce)
{
    // The construction attempt and the attempt after the first second both miss. The attempt after
    // the second second connects, and the 10 seconds after that start no more attempts, so the
    // count stays at 3.
    Ups ups(2);
    EXPECT_FALSE(ups.service.isConnected());
    // Before a link is found, a query fails with UPSNotConnectedError rather than waiting.
    EXPECT_THROW(finish(ups.service.getStatus()), UPSNotConnectedError);
    ups.clock->advance(1s);
    EXPECT_EQ(ups.discoveries, 2);
    EXPECT_TRUE(ups.published.isEmpty()); // still nothing found: nothing changed
    ups.clock->advance(1s);
    EXPECT_TRUE(ups.service.isConnected());
    EXPECT_EQ(ups.published, QList<bool>({true}));
    ups.clock->advance(10s);
    EXPECT_EQ(ups.discoveries, 3);
}

TEST(BriskoService, SendsActionsAndRefusesBadArgumentsAtOnce)
{
    Ups ups;
    // With no misses, the link was already found while Ups was constructed, so actions can go out
    // at once.
    ups.service.runTest(5);
    ups.service.shutdown(0.2);
    ups.service.restart(1, 1);
    ups.service.runQuickTest();
    ups.service.runLowBatteryTest();
    ups.service.cancelShutdown();
    ups.service.cancelTest();
    ups.service.toggleBeep();
    // The refused calls throw before anything is sent, so neither shows in `sent`.
    EXPECT_THROW(ups.service.runTest(100), InvalidArgumentError);
    EXPECT_THROW(ups.service.shutdown(10.5), InvalidArgumentError);
    EXPECT_EQ(ups.link->sent, QStringList({"T05", "S.2", "S01R0001", "T", "TL", "C", "CT", "Q"}));
}

TEST(BriskoService, ReadsStatusAndRatingAndRefusesMalformedReplies)
{
    Ups ups;
    // The answers are used in order: a good reply, a reply with a two-digit load where three
    // digits are needed, then a rating reply.
    ups.link->answers = {kGood, QStringLiteral("(220.0 @@@.@ 220.0 15 60.0 13.2 30.0 00001000"),
                         QStringLiteral("#BVOLT 10.5 11.0 12.0 13.6")};
    EXPECT_EQ(finish(ups.service.getStatus()).status, 0x08);
    EXPECT_THROW(finish(ups.service.getStatus()), UPSResponseNotRecognizedError); // a two-digit load
    EXPECT_EQ(finish(ups.service.getSpecs()), SpecsModel{12.0});
    EXPECT_EQ(ups.link->sent, QStringList({"Q1", "Q1", "F"}));
    EXPECT_EQ(ups.link->resyncs, 1); // the malformed reply may be a reply behind
}

TEST(BriskoService, ToleratesSixFailedQueriesAndDropsTheLinkOnTheSeventh)
{
    Ups ups;
    for (int i = 0; i < 7; ++i) {
        ups.link->answers.push_back(IoError(QStringLiteral("Failed to read port")));
    }
    // Each IoError from the link surfaces as an unrecognized empty reply and keeps the link, for
    // six failures in a row.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(finish(ups.service.getStatus()), UPSResponseNotRecognizedError); // an empty reply
        EXPECT_TRUE(ups.service.isConnected());
    }
    // The seventh failure rethrows the IoError and disposes of the link.
    EXPECT_THROW(finish(ups.service.getStatus()), IoError);
    EXPECT_TRUE(ups.link->disposed);
    // false once; discovery then starts again at once and finds the (fake) UPS again.
    EXPECT_EQ(ups.discoveries, 2);
    EXPECT_EQ(ups.published, QList<bool>({true, false, true}));
}

TEST(BriskoService, AFullQueueOnAnActionDropsTheLink)
{
    Ups ups(0);
    // The fake's send throws StateError, which is handled like a lost link: the link is disposed
    // and discovery runs again.
    ups.link->queueFull = true;
    ups.service.toggleBeep(); // the error reaches nobody but the log
    EXPECT_TRUE(ups.link->disposed);
    EXPECT_EQ(ups.published, QList<bool>({true, false, true}));
}
