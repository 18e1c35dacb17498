/*
 * Collects bytes in m_pending across feed() calls and returns each LF-ended line, with a trailing
 * CR removed and decoded as UTF-8. A line growing past kMaxLine is cleared, counted and skipped up
 * to its LF. finish() hands out a last line left without an LF.
 */
#include "line_input.h"

namespace upsim {

namespace {

QString decode(QByteArray line)
{
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromUtf8(line);
}

} // namespace

QList<QString> LineInput::feed(const QByteArray &bytes)
{
    QList<QString> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const QByteArray piece = bytes.mid(start, end < 0 ? -1 : end - start);
        if (!m_skipping) {
            m_pending += piece;
            // The check comes after appending, so a line of exactly kMaxLine bytes still passes,
            // and one byte more drops it.
            if (m_pending.size() > kMaxLine) {
                m_pending.clear();
                m_skipping = true;
                ++m_dropped;
            }
        }
        if (end < 0) {
            break;
        }
        if (!m_skipping) {
            lines.append(decode(std::exchange(m_pending, {})));
        }
        // The LF ends a skipped line too, so skipping stops here and the next byte starts a fresh
        // line.
        m_skipping = false;
        start = end + 1;
    }
    return lines;
}

QString LineInput::finish()
{
    const bool skipped = std::exchange(m_skipping, false);
    const QByteArray rest = std::exchange(m_pending, {});
    return skipped ? QString() : decode(rest);
}

} // namespace upsim
