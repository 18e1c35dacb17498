// The library as the application sees it: the seven C functions, driven over pseudo-terminals.
#include "brisko.h"

#include "listed_port.h"
#include "pseudo_terminal.h"
#include "scoped_environment.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr size_t failed = static_cast<size_t>(-1);

// Reads that should come back because data is there, not because time ran out, get a timeout far beyond the test's
// own time limit: waiting for it would fail the test instead of slowing it down.
constexpr uint32_t longWaitMs = 600000;

std::string bytes(const uint8_t *data, size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

/** Whether the thread is asleep inside poll(), as a read waiting for data is. */
bool blockedInPoll(pid_t thread)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    if (!(in >> number)) {
        return false;
    }
#ifdef SYS_poll
    if (number == SYS_poll) {
        return true;
    }
#endif
    return number == SYS_ppoll;
}

/** Waits until the thread that stored its id in `thread` sleeps in poll(); false when that cannot be seen. */
bool waitUntilBlockedInPoll(const std::atomic<pid_t> &thread)
{
    for (int attempt = 0; attempt < 10000; ++attempt) {
        if (thread != 0 && blockedInPoll(thread)) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

/** A test machine with no serial hardware and only the ports a test announces. */
class PortInterface : public ::testing::Test
{
protected:
    PortInterface()
    {
        m_environment.set("BRISKO_SYSFS_ROOT", (m_directory.path() / "no-sysfs").string());
        m_environment.set("BRISKO_VIRTUAL_PORTS", (m_directory.path() / "ports").string());
    }

    ~PortInterface() override
    {
        for (const int64_t handle : m_handles) {
            close_port(handle);
        }
    }

    int64_t open(const std::string &name, uint32_t readTimeoutMs = longWaitMs, int baud = 2400)
    {
        const int64_t handle = open_port(name.c_str(), baud, readTimeoutMs, 500);
        if (handle > 0) {
            m_handles.push_back(handle);
        }
        return handle;
    }

    void announce(const std::string &file, const PseudoTerminal &line)
    {
        m_directory.write("ports/" + file,
                          "port=" + line.slavePath() + "\nhardware_id=USB\\VID_0403&PID_6001\ndescription=UPS\n");
    }

    int64_t write(int64_t handle, std::string_view text, int8_t flushAfter = 0)
    {
        return static_cast<int64_t>(
            write_port(handle, reinterpret_cast<const uint8_t *>(text.data()), text.size(), flushAfter));
    }

    TemporaryDirectory m_directory;
    ScopedEnvironment m_environment;
    PseudoTerminal m_line;
    std::vector<int64_t> m_handles;
};

TEST_F(PortInterface, OpeningTheSameNameTwiceSharesOneHandleThatThePortListShows)
{
    announce("ups.port", m_line);
    const ListedPort closed{m_line.slavePath(), "UPS", "USB\\VID_0403&PID_6001", 0};
    EXPECT_EQ(listPorts(), std::vector<ListedPort>({closed}));

    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);
    EXPECT_EQ(open(m_line.slavePath()), handle);

    ListedPort opened = closed;
    opened.handle = handle;
    EXPECT_EQ(listPorts(), std::vector<ListedPort>({opened}));

    // One close ends the handle for everybody who shared it, and a new open never brings an old number back.
    close_port(handle);
    EXPECT_EQ(listPorts(), std::vector<ListedPort>({closed}));
    const int64_t reopened = open(m_line.slavePath());
    EXPECT_GT(reopened, handle);
}

TEST_F(PortInterface, HandlesNotInTheTableReadAndWriteNothing)
{
    PseudoTerminal gone;
    const int64_t closed = open_port(gone.slavePath().c_str(), 2400, 10, 10);
    ASSERT_GT(closed, 0);
    close_port(closed);
    const int64_t current = open(m_line.slavePath());
    ASSERT_GT(current, 0);

    for (const int64_t handle : {closed, current + 1000, int64_t{0}, int64_t{-1}, INT64_MAX, INT64_MIN}) {
        SCOPED_TRACE(handle);
        uint8_t buffer[16] = {};
        EXPECT_EQ(read_port(handle, buffer, sizeof(buffer)), 0u);
        EXPECT_EQ(write(handle, "Q1\r"), 0);
        EXPECT_EQ(write(handle, "Q1\r", 1), 0);
        flush(handle);
        close_port(handle);
    }
    EXPECT_EQ(m_line.pending(), ""); // nothing strayed onto the port that is open...
    EXPECT_EQ(write(current, "ok"), 2); // ...and it is still open
    EXPECT_EQ(m_line.receive(2), "ok");
}

TEST_F(PortInterface, PortInfoOutsideTheListLeavesTheRecordUntouched)
{
    announce("ups.port", m_line);
    const int count = list_ports();
    ASSERT_EQ(count, 1);

    const char *const mark = "untouched";
    for (const int index : {-1, count, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        UserPortInfo info{mark, mark, mark, 42};
        get_port_info(index, &info);
        EXPECT_EQ(info.port, mark);
        EXPECT_EQ(info.description, mark);
        EXPECT_EQ(info.hardware_id, mark);
        EXPECT_EQ(info.handle, 42);
    }
    get_port_info(0, nullptr);
}

TEST_F(PortInterface, RefusedOpensSayWhy)
{
    const std::string regularFile = m_directory.write("plain-file", "not a terminal").string();
    const std::string missing = (m_directory.path() / "ttyUSB9").string();
    struct Case
    {
        const char *what;
        const char *name;
        int baud;
        int64_t expected;
    };
    const Case cases[] = {
        {"empty name", "", 2400, -1},
        {"no name at all", nullptr, 2400, -1},
        {"zero baud", m_line.slavePath().c_str(), 0, -1},
        {"negative baud", m_line.slavePath().c_str(), -2400, -1},
        {"baud the line cannot do", m_line.slavePath().c_str(), 12345, -1},
        {"port that does not exist", missing.c_str(), 2400, -3},
        {"file that is no terminal", regularFile.c_str(), 2400, -3},
        {"directory", m_directory.path().c_str(), 2400, -3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(open_port(c.name, c.baud, 100, 100), c.expected);
    }
    // None of the refusals left the terminal held.
    EXPECT_GT(open(m_line.slavePath()), 0);
}

TEST_F(PortInterface, ADeviceOpenUnderOneNameIsRefusedUnderAnother)
{
    const std::string alias = m_directory.link("ups-alias", m_line.slavePath()).string();
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);

    EXPECT_EQ(open(alias), -3);
    EXPECT_EQ(write(handle, "still mine"), 10);
    EXPECT_EQ(m_line.receive(10), "still mine");

    // Closing gives the device up completely.
    close_port(handle);
    EXPECT_GT(open(alias), 0);
}

TEST_F(PortInterface, TheLineCarriesRawBytesAt8N1)
{
    // Held open by the test to look at the line settings; it takes no lock, so the library can still open.
    const int observer = ::open(m_line.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_NE(observer, -1);
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);

    termios settings{};
    ASSERT_EQ(::tcgetattr(observer, &settings), 0);
    EXPECT_EQ(::cfgetospeed(&settings), speed_t{B2400});
    EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    ::close(observer);

    // Carriage returns, control characters, flow-control and end-of-file bytes all pass as they are, both ways.
    const std::string awkward("Q1\r\n\x03\x04\x11\x13\x7f\0\xff end", 15);
    EXPECT_EQ(write(handle, awkward), static_cast<int64_t>(awkward.size()));
    EXPECT_EQ(m_line.receive(awkward.size()), awkward);

    m_line.send(awkward);
    std::string received;
    uint8_t buffer[64];
    while (received.size() < awkward.size()) {
        const auto got = static_cast<int64_t>(read_port(handle, buffer, sizeof(buffer)));
        ASSERT_GT(got, 0);
        received += bytes(buffer, static_cast<size_t>(got));
    }
    EXPECT_EQ(received, awkward);
}

TEST_F(PortInterface, WriteWithFlushReturnsOnceTheBytesAreOut)
{
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);
    EXPECT_EQ(write(handle, "T", 1), 1);
    EXPECT_EQ(write(handle, "L\r", 0), 2);
    flush(handle);
    EXPECT_EQ(m_line.receive(3), "TL\r");
}

TEST_F(PortInterface, AReadReturnsWhatHasArrivedWithoutWaitingForMore)
{
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);
    uint8_t buffer[1024];

    m_line.send("(227.0 226.0 219.0 014 60.0 13.6 25.0 00001001\r");
    EXPECT_EQ(static_cast<int64_t>(read_port(handle, buffer, sizeof(buffer))), 47);
    EXPECT_EQ(bytes(buffer, 47), "(227.0 226.0 219.0 014 60.0 13.6 25.0 00001001\r");

    // A smaller buffer takes a part; the rest waits for the next read.
    m_line.send("0123456789");
    EXPECT_EQ(static_cast<int64_t>(read_port(handle, buffer, 4)), 4);
    EXPECT_EQ(bytes(buffer, 4), "0123");
    EXPECT_EQ(static_cast<int64_t>(read_port(handle, buffer, sizeof(buffer))), 6);
    EXPECT_EQ(bytes(buffer, 6), "456789");
}

TEST_F(PortInterface, AReadOnAnIdleLineEndsWithNothingAfterItsTimeout)
{
    const int64_t handle = open(m_line.slavePath(), 50);
    ASSERT_GT(handle, 0);
    uint8_t buffer[64];
    EXPECT_EQ(read_port(handle, buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(read_port(handle, buffer, 0), 0u);
}

TEST_F(PortInterface, AnUnpluggedDeviceIsAnErrorNotAnEndlessWait)
{
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);
    m_line.hangUp();

    uint8_t buffer[64];
    EXPECT_EQ(read_port(handle, buffer, sizeof(buffer)), failed);
    EXPECT_EQ(read_port(handle, buffer, sizeof(buffer)), failed);
    EXPECT_EQ(write(handle, "Q1\r"), -1);
}

TEST_F(PortInterface, MissingBuffersAreErrors)
{
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);
    EXPECT_EQ(read_port(handle, nullptr, 16), failed);
    EXPECT_EQ(write_port(handle, nullptr, 16, 0), failed);
    EXPECT_EQ(write_port(handle, nullptr, 0, 0), 0u);
}

TEST_F(PortInterface, ClosingWhileAReadWaitsLetsTheReadFinishOnTheOpenPort)
{
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);

    std::atomic<pid_t> reader{0};
    int64_t got = 0;
    uint8_t buffer[64] = {};
    std::thread thread([&] {
        reader = ::gettid();
        got = static_cast<int64_t>(read_port(handle, buffer, sizeof(buffer)));
    });
    // The close must come while the read is really waiting on the line, not before it started.
    if (!waitUntilBlockedInPoll(reader)) {
        m_line.send("x");
        thread.join();
        GTEST_SKIP() << "cannot see whether the reading thread waits in poll()";
    }

    close_port(handle);
    uint8_t other[8];
    EXPECT_EQ(read_port(handle, other, sizeof(other)), 0u); // the handle is gone for new callers...
    EXPECT_FALSE(m_line.slaveClosed());                      // ...but the device is still open for the read

    m_line.send("late");
    thread.join();
    EXPECT_EQ(got, 4);
    EXPECT_EQ(bytes(buffer, 4), "late");
    EXPECT_TRUE(m_line.slaveClosed()); // the read's end let the port go
}

TEST_F(PortInterface, AWaitingReadDoesNotHoldUpAWriteOnTheSameHandle)
{
    const int64_t handle = open(m_line.slavePath());
    ASSERT_GT(handle, 0);

    // The read waits for the answer to the command written after it; sharing one lock would deadlock the two.
    std::atomic<pid_t> reader{0};
    int64_t got = 0;
    uint8_t buffer[64] = {};
    std::thread thread([&] {
        reader = ::gettid();
        got = static_cast<int64_t>(read_port(handle, buffer, sizeof(buffer)));
    });
    const bool waiting = waitUntilBlockedInPoll(reader);

    EXPECT_EQ(write(handle, "I\r"), 2);
    EXPECT_EQ(m_line.receive(2), "I\r");
    m_line.send("#answer\r");
    thread.join();
    EXPECT_EQ(bytes(buffer, static_cast<size_t>(std::max<int64_t>(got, 0))), "#answer\r");
    if (!waiting) {
        GTEST_SKIP() << "cannot see whether the reading thread waited in poll()";
    }
}

} // namespace
