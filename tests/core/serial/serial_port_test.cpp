// The application's side of the serial line against the real port library, on a pseudo-terminal.
#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/serial/serial_port.h"
#include "core/models/errors.h"

#include "support/pseudo_terminal.h"

#include <QTimer>

#include <QCoroTask>

#include "support/finish.h"

#include <gtest/gtest.h>

namespace {

class SerialPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(line.isValid());
        port = std::make_unique<SerialPort>(bindings, line.path());
    }

    /** Writes `bytes` to the line from the event loop, `ms` from now, while the port is waiting in a read. */
    void writeLater(int ms, QByteArray bytes)
    {
        QTimer::singleShot(ms, [this, bytes] { line.write(bytes); });
    }

    std::shared_ptr<BriskoBindings> bindings = std::make_shared<BriskoBindings>();
    PseudoTerminal line;
    std::unique_ptr<SerialPort> port;
};

} // namespace

TEST_F(SerialPortTest, SendsTheCommandWithItsTerminator)
{
    finish(port->send(QStringLiteral("Q1")));
    EXPECT_EQ(line.read(2000, "\r"), "Q1\r");
}

TEST_F(SerialPortTest, JoinsAReplySplitOverReads)
{
    line.write("(220.0 @@@.@ ");
    writeLater(150, "220.0 020 60.0 13.2 30.0 00001000\r");
    EXPECT_EQ(finish(port->readReply()), "(220.0 @@@.@ 220.0 020 60.0 13.2 30.0 00001000");
}

TEST_F(SerialPortTest, ReturnsEveryReplyOfOneReadInOrderBeforeReadingAgain)
{
    line.write("(ACK\r#BVOLT 220.0 4.0 12.0 60.0\rpart");
    EXPECT_EQ(finish(port->readReply()), "(ACK");
    EXPECT_EQ(finish(port->readReply()), "#BVOLT 220.0 4.0 12.0 60.0");
    writeLater(100, "ial\r");
    EXPECT_EQ(finish(port->readReply()), "partial");
}

TEST_F(SerialPortTest, AnExchangeAnswersWithItsNewestLineAndNeverFallsBehind)
{
    // A line the unit sent on its own before the reply, in the same read: the reply is the newest line.
    writeLater(60, "#noise\r(ACK\r");
    EXPECT_EQ(finish(port->sendAndRead(QStringLiteral("Q1"))), "(ACK");
    EXPECT_EQ(line.read(2000, "\r"), "Q1\r");
    // Lines left over from earlier reads answer no later command.
    line.write("(A\r(B\r");
    EXPECT_EQ(finish(port->readReply()), "(A");
    writeLater(60, "(C\r");
    EXPECT_EQ(finish(port->sendAndRead(QStringLiteral("Q1"))), "(C");
    // A reply split over reads is still joined within the one exchange.
    writeLater(60, "(220.0 @@@.@ ");
    writeLater(200, "220.0 020\r");
    EXPECT_EQ(finish(port->sendAndRead(QStringLiteral("Q1"))), "(220.0 @@@.@ 220.0 020");
}

TEST_F(SerialPortTest, AfterAResyncAnExchangeStartsOnASilentLine)
{
    // An answer that came too late for its command waits in the line; a later one is still on its way.
    line.write("(stale\r");
    writeLater(200, "(late\r");
    port->resync();
    // The drain ends after 500 ms of silence (from about 700 ms on); then the command goes out.
    writeLater(1000, "(fresh\r");
    EXPECT_EQ(finish(port->sendAndRead(QStringLiteral("Q1"))), "(fresh");
    EXPECT_EQ(line.read(2000, "\r"), "Q1\r");
}

TEST_F(SerialPortTest, ASilentLineEndsTheReadAfterItsTimeout)
{
    try {
        (void)finish(port->sendAndRead(QStringLiteral("Q1")));
        FAIL() << "a silent line must end the read";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), "Port is not open");
    }
}

TEST_F(SerialPortTest, DropsNoiseWithoutTerminatorAndRecovers)
{
    const QByteArray noise(1500, 'x');
    line.write(noise);
    writeLater(100, noise);
    writeLater(200, noise);
    EXPECT_THROW((void)finish(port->readReply()), IoError);
    line.write("(ACK\r");
    EXPECT_EQ(finish(port->readReply()), "(ACK");
}

TEST(SerialPortOpen, MapsTheLibraryRefusalsToErrors)
{
    auto bindings = std::make_shared<BriskoBindings>();
    EXPECT_THROW(SerialPort(bindings, QString()), InvalidArgumentError);
    EXPECT_THROW(SerialPort(bindings, QStringLiteral("/dev/does-not-exist-voltara")), FileSystemError);

    auto missing = std::make_shared<BriskoBindings>(QStringLiteral("/nonexistent/libbrisko.so"));
    EXPECT_THROW(SerialPort(missing, QStringLiteral("/dev/null")), BriskoLoadError);
}
