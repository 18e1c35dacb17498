// Replies leave in the order they were queued, chunked ones in two parts.
#include "reply_queue.h"

#include "qt_print.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(UpsimReplyQueue, KeepsOrderAcrossDelaysAndSplitsChunkedReplies)
{
    QList<QByteArray> written;
    QEventLoop loop;
    upsim::ReplyQueue queue([&](const QByteArray &bytes) {
        written.append(bytes);
        if (written.size() == 4) {
            loop.quit();
        }
    });
    queue.enqueue("(slow\r", 50ms, true);
    queue.enqueue("fast\r", 0ms); // must not overtake the reply before it
    queue.enqueue("raw", 0ms);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a bound, not a measurement
    loop.exec();
    EXPECT_EQ(written, (QList<QByteArray>{"(sl", "ow\r", "fast\r", "raw"}));
    EXPECT_TRUE(queue.isEmpty());

    queue.enqueue("dropped\r", 1h);
    queue.clear();
    EXPECT_TRUE(queue.isEmpty());
}
