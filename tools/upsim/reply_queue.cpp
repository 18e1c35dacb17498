/*
 * Delays outgoing bytes against a monotonic clock. enqueue() stamps each item with a due time and
 * never lets it fall below the last queued item's time, so order is kept. sendDue() hands every
 * item that has come due to the sink, then rearms one single-shot timer for the next item.
 */
#include "reply_queue.h"

#include <algorithm>

namespace upsim {

ReplyQueue::ReplyQueue(Sink sink, QObject *parent)
    : QObject(parent), m_sink(std::move(sink))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplyQueue::sendDue);
}

void ReplyQueue::enqueue(const QByteArray &bytes, std::chrono::milliseconds delay, bool chunked)
{
    if (bytes.isEmpty()) {
        return;
    }
    // Example: queued at 1000 ms with a 50 ms delay gives due 1050; if the last queued item is due
    // at 1200, push raises this one to 1200.
    const qint64 due = m_clock.elapsed() + delay.count();
    if (chunked && bytes.size() > 1) {
        // Example: 7 bytes, chunked, are split into 3 and 4; the second part is due 300 ms after
        // the first part's due time, after any raise by push.
        const qsizetype half = bytes.size() / 2;
        push(bytes.left(half), due);
        push(bytes.mid(half), m_items.back().due + kChunkPause.count());
    } else {
        push(bytes, due);
    }
    // Sending at once lets a zero delay go out now rather than on the next timer run.
    sendDue();
}

void ReplyQueue::clear()
{
    m_items.clear();
    m_timer.stop();
}

void ReplyQueue::push(QByteArray bytes, qint64 due)
{
    if (!m_items.empty()) {
        due = std::max(due, m_items.back().due);
    }
    m_items.push_back(Item{std::move(bytes), due});
}

void ReplyQueue::sendDue()
{
    const qint64 now = m_clock.elapsed();
    while (!m_items.empty() && m_items.front().due <= now) {
        const QByteArray bytes = std::move(m_items.front().bytes);
        m_items.pop_front();
        m_sink(bytes);
    }
    if (m_items.empty()) {
        m_timer.stop();
    } else {
        // Only the front item is timed: due times never decrease along the queue, so nothing
        // behind it can be due sooner.
        m_timer.start(static_cast<int>(std::max<qint64>(0, m_items.front().due - now)));
    }
}

} // namespace upsim
