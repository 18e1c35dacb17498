#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace upsim {

/**
 * Cuts the bytes arriving from the line into requests ending with CR. LF is ignored wherever it appears. A partial
 * request is kept until its CR comes; one that grows past the limit is noise and is dropped together with
 * everything up to the next CR, so that a half line never poisons the request after it.
 */
class RequestFramer
{
public:
    explicit RequestFramer(qsizetype limit = 256);

    /** Returns the requests completed by `bytes`, in order, without their CR. */
    [[nodiscard]] QList<QByteArray> feed(QByteArrayView bytes);
    /** Forgets any partial request (a new line, a new session). */
    void reset();
    /** How many overlong partial requests were dropped so far. */
    [[nodiscard]] int dropped() const { return m_dropped; }

private:
    qsizetype m_limit;
    QByteArray m_pending;
    bool m_skipping = false;
    int m_dropped = 0;
};

} // namespace upsim
