// Cutting the byte streams into requests (the serial line) and command lines (standard input, control socket).
#include "line_input.h"
#include "request_framer.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using upsim::LineInput;
using upsim::RequestFramer;

// Requests end at CR; LF bytes are dropped wherever they appear, and bytes before a CR carry over
// between feeds.
TEST(UpsimRequestFramer, CutsOnCarriageReturnWhateverTheReadsLookLike)
{
    struct Case
    {
        const char *name;
        QList<QByteArray> reads;
        QList<QByteArray> expected;
    };
    const Case cases[] = {
        {"one request", {"Q1\r"}, {"Q1"}},
        {"one byte per read, as the application sends", {"Q", "1", "\r"}, {"Q1"}},
        {"two requests in one read", {"Q1\rI\r"}, {"Q1", "I"}},
        {"LF ignored anywhere", {"\nQ\n1\r\n", "I\n\r"}, {"Q1", "I"}},
        {"a lone CR is an empty request", {"\r"}, {""}},
        {"no CR yet: nothing", {"Q1"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RequestFramer framer;
        QList<QByteArray> requests;
        for (const QByteArray &read : c.reads) {
            requests += framer.feed(read);
        }
        EXPECT_EQ(requests, c.expected);
    }
}

TEST(UpsimRequestFramer, AnOverlongPartialRequestIsDroppedUpToTheNextCarriageReturn)
{
    // With a limit of 8, "12345678" is still held; the "9" overflows it, so everything up to the
    // next CR, including "Q1", is discarded and counted once in dropped.
    RequestFramer framer(8);
    EXPECT_TRUE(framer.feed("12345678").isEmpty());
    EXPECT_TRUE(framer.feed("9Q1\r").isEmpty()) << "the tail of the noise is not a request";
    EXPECT_EQ(framer.dropped(), 1);
    EXPECT_EQ(framer.feed("Q1\r"), QList<QByteArray>{"Q1"});

    EXPECT_TRUE(framer.feed("partial").isEmpty());
    // reset discards the held "partial".
    framer.reset();
    EXPECT_EQ(framer.feed("I\r"), QList<QByteArray>{"I"}) << "a new session starts clean";
}

TEST(UpsimLineInput, SplitsLinesAndDropsOverlongOnes)
{
    LineInput input;
    // LF or CRLF ends a line; "stat" is held until "us\r\n" completes "status", and finish returns
    // an unterminated rest.
    EXPECT_EQ(input.feed("grid off\nstat"), QList<QString>{"grid off"});
    EXPECT_EQ(input.feed("us\r\nload 5\n"), (QList<QString>{"status", "load 5"}));
    EXPECT_EQ(input.feed("quit"), QList<QString>{});
    EXPECT_EQ(input.finish(), "quit");

    // kMaxLine + 10 bytes overflow the line, so it is dropped up to the next LF, "tail" included,
    // and dropped becomes 1.
    const QByteArray huge(LineInput::kMaxLine + 10, 'x');
    EXPECT_TRUE(input.feed(huge).isEmpty());
    EXPECT_EQ(input.feed("tail\nstatus\n"), QList<QString>{"status"});
    EXPECT_EQ(input.dropped(), 1);
}
