#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace upsim {

/** Splits a byte stream of scenario commands into lines (LF, optional CR before it), with a bound on one line. */
class LineInput
{
public:
    static constexpr qsizetype kMaxLine = 64 * 1024;

    /** Completed lines from `bytes`; an overlong line is dropped whole and counted. */
    [[nodiscard]] QList<QString> feed(const QByteArray &bytes);
    /** What is left when the stream ends: a last line without its LF. */
    [[nodiscard]] QString finish();
    [[nodiscard]] int dropped() const { return m_dropped; }

private:
    QByteArray m_pending;
    bool m_skipping = false;
    int m_dropped = 0;
};

} // namespace upsim
