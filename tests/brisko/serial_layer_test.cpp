// The serial port layer underneath the C interface: its refusals and their messages.
#include "serial/serial.h"
#include "serial/serial_exceptions.h"
#include "serial/text_conversion.h"

#include "pseudo_terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace {

using serial::DataBits;
using serial::FlowControl;
using serial::Parity;
using serial::Serial;
using serial::StopBits;

// Defaults are 2400 baud, eight data bits, no parity, one stop bit and no flow control. A case
// overrides one field by designated initializer and keeps the rest.
struct Settings
{
    uint32_t baudrate = 2400;
    DataBits dataBits = DataBits::eight;
    Parity parity = Parity::none;
    StopBits stopBits = StopBits::one;
    FlowControl flowControl = FlowControl::none;
};

// The Serial constructor opens the port, so refused settings and missing devices surface as
// exceptions from this call.
std::unique_ptr<Serial> openSerial(const std::string &port, const Settings &settings = {})
{
    serial::Timeout timeout;
    timeout.interByte = serial::Timeout::noInterByteWait;
    timeout.readConstant = 100;
    timeout.writeConstant = 100;
    return std::make_unique<Serial>(port, settings.baudrate, timeout, settings.dataBits, settings.parity,
                                    settings.stopBits, settings.flowControl);
}

// Returns the expected exception's message. Any other std::exception comes back prefixed with
// "unexpected error: ", and no exception gives "no error", so one EXPECT_EQ shows which outcome
// happened.
template <typename Exception>
std::string messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.what();
    } catch (const std::exception &error) {
        return std::string("unexpected error: ") + error.what();
    }
    return "no error";
}

TEST(SerialLayer, InvalidSettingsAreRefusedBeforeTheLineIsTouched)
{
    PseudoTerminal line;
    // The observer holds the slave open on its own descriptor, so the line's termios can be read
    // before and after the refused opens.
    const int observer = ::open(line.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_NE(observer, -1);
    termios before{};
    ASSERT_EQ(::tcgetattr(observer, &before), 0);

    struct Case
    {
        const char *what;
        Settings settings;
        const char *message;
    };
    // Each value is cast from an integer outside the enum's named members. 12345 is a baud rate
    // the layer is expected to refuse.
    const Case cases[] = {
        {"nine data bits", {.dataBits = static_cast<DataBits>(9)}, "invalid char len"},
        {"four data bits", {.dataBits = static_cast<DataBits>(4)}, "invalid char len"},
        {"no stop bits", {.stopBits = static_cast<StopBits>(0)}, "invalid stop bit"},
        {"four stop bits", {.stopBits = static_cast<StopBits>(4)}, "invalid stop bit"},
        {"parity 5", {.parity = static_cast<Parity>(5)}, "invalid parity"},
        {"flow control 3", {.flowControl = static_cast<FlowControl>(3)}, "invalid flow control"},
        {"12345 baud", {.baudrate = 12345}, "invalid baud rate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOf<std::invalid_argument>([&] { openSerial(line.slavePath(), c.settings); }), c.message);
    }

    // Comparing the local and control flags shows that no refused open changed the line's mode.
    termios after{};
    ASSERT_EQ(::tcgetattr(observer, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    ::close(observer);

    // Every refusal let go of the device.
    EXPECT_TRUE(openSerial(line.slavePath())->isOpen());
}

TEST(SerialLayer, LineSettingsReachTheTerminal)
{
    // Each case names the bits it checks in c_cflag and c_iflag, with their expected values. One
    // and a half stop bits is expected to set CSTOPB just as two does.
    struct Case
    {
        const char *what;
        Settings settings;
        tcflag_t controlMask;
        tcflag_t control;
        tcflag_t inputMask;
        tcflag_t input;
    };
    // Pseudo-terminals of current kernels refuse other character sizes and parity, so those wait for real hardware.
    const Case cases[] = {
        {"two stop bits", {.stopBits = StopBits::two}, CSTOPB, CSTOPB, 0, 0},
        {"one and a half stop bits", {.stopBits = StopBits::oneAndHalf}, CSTOPB, CSTOPB, 0, 0},
        {"hardware flow control", {.flowControl = FlowControl::hardware}, CRTSCTS, CRTSCTS, IXON | IXOFF, 0},
        {"software flow control", {.flowControl = FlowControl::software}, CRTSCTS, 0, IXON | IXOFF, IXON | IXOFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PseudoTerminal line;
        // Opened first: once the port is open, an unprivileged second opener is turned away.
        const int observer = ::open(line.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_NE(observer, -1);
        // The port stays open for the rest of the iteration, while the observer reads the settings
        // it applied.
        const auto port = openSerial(line.slavePath(), c.settings);
        termios settings{};
        ASSERT_EQ(::tcgetattr(observer, &settings), 0);
        ::close(observer);
        // Masking keeps only the checked bits. For software flow control, CRTSCTS must be clear
        // and both IXON and IXOFF set; hardware flow control is the reverse.
        EXPECT_EQ(settings.c_cflag & c.controlMask, c.control);
        EXPECT_EQ(settings.c_iflag & c.inputMask, c.input);
    }
}

TEST(SerialLayer, APortThatIsNotOpenNamesTheRefusedOperation)
{
    // An empty name gives a closed Serial without an error. Each operation then throws with its
    // own name in the message, and open refuses the empty name itself.
    Serial port("", 2400, {}, DataBits::eight, Parity::none, StopBits::one, FlowControl::none);
    EXPECT_FALSE(port.isOpen());
    uint8_t byte = 0;
    EXPECT_EQ(messageOf<serial::PortNotOpenedException>([&] { port.flush(); }),
              "PortNotOpenedException Serial::flush failed.");
    EXPECT_EQ(messageOf<serial::PortNotOpenedException>([&] { (void)port.read(&byte, 1); }),
              "PortNotOpenedException Serial::read failed.");
    EXPECT_EQ(messageOf<serial::PortNotOpenedException>([&] { port.write(&byte, 1); }),
              "PortNotOpenedException Serial::write failed.");
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { port.open(); }), "Empty port is invalid.");
}

TEST(SerialLayer, OpeningAnOpenPortIsRefusedAndLeavesItWorking)
{
    PseudoTerminal line;
    const auto port = openSerial(line.slavePath());
    // The text is framed as "SerialException <text> failed.", the same frame used for the
    // operation names above.
    EXPECT_EQ(messageOf<serial::SerialException>([&] { port->open(); }),
              "SerialException Serial port already open. failed.");
    EXPECT_EQ(port->port(), line.slavePath());
    // After the refused open, the bytes must still reach the master unchanged.
    const uint8_t command[] = {'F', '\r'};
    EXPECT_EQ(port->write(command, sizeof(command)), sizeof(command));
    EXPECT_EQ(line.receive(2), "F\r");
}

TEST(SerialLayer, AMissingPortIsReportedByNameWithWhereTheErrorCameFrom)
{
    const std::string missing = "/dev/brisko-no-such-port";
    try {
        openSerial(missing);
        FAIL() << "opened a port that does not exist";
    } catch (const serial::IOException &error) {
        // The exception carries the source file name and a positive line, and what() appends both
        // after the port message.
        EXPECT_EQ(error.file(), "serial_impl_posix.cpp");
        EXPECT_GT(error.line(), 0);
        EXPECT_EQ(std::string(error.what()), "IO Exception: Specified port, " + missing + ", does not exist., file "
                                                 + error.file() + ", line " + std::to_string(error.line()) + ".");
    }
}

TEST(TextConversion, Utf16BecomesUtf8)
{
    struct Case
    {
        const char *what;
        std::u16string utf16;
        std::string utf8;
    };
    // An unpaired high or low surrogate becomes U+FFFD (EF BF BD), and the following character
    // survives. The literals are split because a letter right after \xbd would be read as part of
    // the hex escape.
    const Case cases[] = {
        {"ASCII", u"COM3", "COM3"},
        {"two-byte characters", u"Porta de comunica\u00e7\u00e3o", "Porta de comunica\xc3\xa7\xc3\xa3o"},
        {"three-byte character", u"\u20ac", "\xe2\x82\xac"},
        {"surrogate pair", u"\U0001F50C", "\xf0\x9f\x94\x8c"},
        {"high surrogate at the end", std::u16string(u"A") + char16_t(0xD83D), "A\xef\xbf\xbd"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDC00)) + u"B", "\xef\xbf\xbd" "B"},
        {"high surrogate before a plain character", std::u16string(1, char16_t(0xD83D)) + u"C",
         "\xef\xbf\xbd" "C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(serial::utf16ToUtf8(c.utf16), c.utf8);
    }
}

} // namespace
