#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>

namespace upsim {

/**
 * Holds what goes out on the line until its time comes, so replies arrive as late as a real unit's would. Items
 * leave strictly in the order they were queued: a later item never overtakes an earlier, slower one.
 */
class ReplyQueue : public QObject
{
    Q_OBJECT

public:
    using Sink = std::function<void(const QByteArray &)>;

    /** The pause between the two parts of a chunked reply. */
    static constexpr std::chrono::milliseconds kChunkPause{300};

    explicit ReplyQueue(Sink sink, QObject *parent = nullptr);

    /** Sends `bytes` `delay` from now (or after what is queued); chunked: in two parts, kChunkPause apart. */
    void enqueue(const QByteArray &bytes, std::chrono::milliseconds delay, bool chunked = false);
    /** Drops everything not yet sent (the line went away). */
    void clear();
    [[nodiscard]] bool isEmpty() const { return m_items.empty(); }

private:
    struct Item
    {
        QByteArray bytes;
        qint64 due; // ms on m_clock
    };

    void sendDue();
    void push(QByteArray bytes, qint64 due);

    Sink m_sink;
    std::deque<Item> m_items;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace upsim
