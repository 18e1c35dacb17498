/*
 * Scans incoming bytes one at a time, appending to m_pending until a CR ends a request. m_skipping
 * carries over between feed() calls, so an overlong request is discarded through its CR even when
 * that CR arrives in a later chunk.
 */
#include "request_framer.h"

namespace upsim {

RequestFramer::RequestFramer(qsizetype limit)
    : m_limit(limit)
{
}

QList<QByteArray> RequestFramer::feed(QByteArrayView bytes)
{
    QList<QByteArray> requests;
    for (const char byte : bytes) {
        if (byte == '\n') {
            continue;
        }
        if (byte == '\r') {
            if (!m_skipping) {
                // A CR with nothing before it yields an empty request, which is returned too.
                requests.append(m_pending);
            }
            m_pending.clear();
            m_skipping = false;
            continue;
        }
        if (m_skipping) {
            continue;
        }
        // With the default limit of 256, a 257th byte before the CR causes the drop; exactly 256
        // bytes followed by CR are kept.
        if (m_pending.size() >= m_limit) {
            m_pending.clear();
            m_skipping = true;
            ++m_dropped;
            continue;
        }
        m_pending.append(byte);
    }
    return requests;
}

void RequestFramer::reset()
{
    m_pending.clear();
    m_skipping = false;
}

} // namespace upsim
