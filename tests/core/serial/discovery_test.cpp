// Finding the UPS among the ports, and the link's queue, against simulated UPSes on virtual ports.
#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/serial/serial_port.h"
#include "core/data/services/serial/serial_service_impl.h"
#include "core/models/errors.h"

#include "support/upsim_process.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <QCoroTask>

#include "support/finish.h"

#include <gtest/gtest.h>

namespace {

// Points the port library at a temporary directory of virtual ports through an environment
// variable and unsets it after each test.
class DiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ports.isValid());
        // Set in SetUp, so every test's simulated UPSes create their ports where the library
        // looks.
        qputenv("BRISKO_VIRTUAL_PORTS", ports.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("BRISKO_VIRTUAL_PORTS"); }

    /** The handle under which the library has `path` open in this process (0 when closed). */
    int64_t handleOf(const QString &path)
    {
        // Walks the library's port list by index. A path that is not listed records a test failure
        // and returns -1, which differs from the 0 of a closed port.
        const int count = bindings->listPorts();
        for (int i = 0; i < count; ++i) {
            UserPortInfo info{nullptr, nullptr, nullptr, 0};
            bindings->getPortInfo(i, &info);
            if (QString::fromUtf8(info.port) == path) {
                return info.handle;
            }
        }
        ADD_FAILURE() << "not listed: " << path.toStdString();
        return -1;
    }

    QTemporaryDir ports;
    std::shared_ptr<BriskoBindings> bindings = std::make_shared<BriskoBindings>();
};

// The shape of a status reply: an opening parenthesis and decimal fields, where the second may be
// a placeholder of @ signs, then a three-digit field, more decimal fields and eight 0/1 flags.
const QRegularExpression kStatusForm(
    QStringLiteral(R"(^\(\d+\.\d+ (?:@@@\.@|\d+\.\d+) \d+\.\d+ \d{3} \d+\.\d+ \d+\.\d+ \d+\.\d+ [01]{8}$)"));

} // namespace

TEST_F(DiscoveryTest, KeepsTheVerifiedPortAndClosesTheOther)
{
    UpsimProcess impostor;
    UpsimProcess ups;
    ASSERT_TRUE(impostor.start(ports.path(), QStringLiteral("a-impostor")));
    ASSERT_TRUE(ups.start(ports.path(), QStringLiteral("b-ups")));
    // The impostor answers with another identity, so it responds but must fail verification.
    ASSERT_EQ(impostor.command(QStringLiteral("identity # Other UPS 1.0.0")), "ok");

    const auto link = finish(SerialServiceImpl::find(bindings));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->portName(), ups.portPath());
    // The rejected port is closed (handle 0) and the chosen one stays open.
    EXPECT_EQ(handleOf(impostor.portPath()), 0);
    EXPECT_GT(handleOf(ups.portPath()), 0);

    const QString status = finish(link->sendAndRead(QStringLiteral("Q1")));
    EXPECT_TRUE(kStatusForm.match(status).hasMatch()) << status.toStdString();
    link->dispose();
    // dispose() closes the link's port.
    EXPECT_EQ(handleOf(ups.portPath()), 0);
}

TEST_F(DiscoveryTest, AnAnswerLeftOnTheLineByAnEarlierRunDoesNotHideTheUps)
{
    UpsimProcess ups;
    ASSERT_TRUE(ups.start(ports.path(), QStringLiteral("ups")));
    {
        // A run that asked for the rating and closed the port before the answer came.
        SerialPort earlier(bindings, ups.portPath());
        finish(earlier.send(QStringLiteral("F")));
        QThread::msleep(300);
    }
    // find() must still verify the UPS although a stale answer may be waiting on the line.
    const auto link = finish(SerialServiceImpl::find(bindings));
    ASSERT_NE(link, nullptr);
    const QString status = finish(link->sendAndRead(QStringLiteral("Q1")));
    EXPECT_TRUE(kStatusForm.match(status).hasMatch()) << status.toStdString();
    link->dispose();
}

TEST_F(DiscoveryTest, FindsNothingAndLeavesNothingOpenWhenNoPortVerifies)
{
    UpsimProcess silent;
    UpsimProcess wrongAdapter;
    ASSERT_TRUE(silent.start(ports.path(), QStringLiteral("a-silent")));
    // This hardware id is not a candidate for port info, so find() must pass over this port.
    ASSERT_TRUE(wrongAdapter.start(ports.path(), QStringLiteral("b-other"),
                                   {QStringLiteral("--hardware-id"), QStringLiteral(R"(USB\VID_10C4&PID_EA60)")}));
    ASSERT_EQ(silent.command(QStringLiteral("silent on")), "ok");

    // Neither port verifies, so find() yields null and neither port is left open.
    EXPECT_EQ(finish(SerialServiceImpl::find(bindings)), nullptr);
    EXPECT_EQ(handleOf(silent.portPath()), 0);
    EXPECT_EQ(handleOf(wrongAdapter.portPath()), 0);
}

TEST_F(DiscoveryTest, TheLinkRefusesASixthWaitingCommand)
{
    UpsimProcess ups;
    ASSERT_TRUE(ups.start(ports.path(), QStringLiteral("ups")));
    const auto link = finish(SerialServiceImpl::find(bindings));
    ASSERT_NE(link, nullptr);

    for (int i = 0; i < 6; ++i) { // one on the line, five waiting
        // The sends are not awaited, so six calls fill the line and the queue.
        link->send(QStringLiteral("Q"));
    }
    try {
        link->send(QStringLiteral("Q"));
        FAIL() << "a sixth waiting command must be refused";
    } catch (const StateError &e) {
        // The refusal is a StateError whose message begins with the queue-full text.
        EXPECT_TRUE(e.message().startsWith("Max queue size reached!")) << e.what();
    }
}

TEST_F(DiscoveryTest, ASilentUpsEndsTheExchangeAfterTheReadTimeout)
{
    UpsimProcess ups;
    ASSERT_TRUE(ups.start(ports.path(), QStringLiteral("ups")));
    const auto link = finish(SerialServiceImpl::find(bindings));
    ASSERT_NE(link, nullptr);
    // Silenced only after find() verified it, so the link exists but this exchange gets no reply.
    ASSERT_EQ(ups.command(QStringLiteral("silent on")), "ok");
    try {
        (void)finish(link->sendAndRead(QStringLiteral("Q1")));
        FAIL() << "a silent UPS must end the exchange";
    } catch (const StateError &e) {
        // The read timeout surfaces as a StateError saying the port is not open.
        EXPECT_EQ(e.message(), "Port is not open");
    }
}
