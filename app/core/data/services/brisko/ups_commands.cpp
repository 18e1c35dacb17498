/*
 * Builds the UPS command texts that carry arguments, checking each range before formatting, and
 * holds the status reply pattern.
 */
#include "ups_commands.h"

#include "core/models/errors.h"

#include <cmath>

namespace UpsCommands {

namespace {

QString delay(double minutes, bool roundWholeMinutes)
{
    if (minutes < 0.2 || minutes > 10) {
        throw InvalidArgumentError(QStringLiteral("minutes"), QStringLiteral("Must be between .2 and 10"));
    }
    if (minutes < 1) {
        return QString::number(minutes, 'f', 1).mid(1); // "0.5" → ".5"
    }
    // shutdown cuts and restart rounds: 2.7 minutes gives "02" in shutdown and "03" in restart,
    // and 10 gives "10".
    const int whole = static_cast<int>(roundWholeMinutes ? std::round(minutes) : std::trunc(minutes));
    return QStringLiteral("%1").arg(whole, 2, 10, QLatin1Char('0'));
}

} // namespace

QString test(int minutes)
{
    // The 1 to 99 range keeps the number to two digits: 5 gives "T05".
    if (minutes < 1 || minutes > 99) {
        throw InvalidArgumentError(QStringLiteral("minutes"), QStringLiteral("Must be between 1 and 99"));
    }
    return QStringLiteral("T%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

QString shutdown(double minutes)
{
    return QLatin1Char('S') + delay(minutes, false);
}

// The shutdown delay is checked first, so its range error wins when both are out of range;
// restart(2.7, 90) gives "S03R0090".
QString restart(double shutdownMinutes, double restoreMinutes)
{
    const QString off = delay(shutdownMinutes, true);
    if (restoreMinutes < 1 || restoreMinutes > 9999) {
        throw InvalidArgumentError(QStringLiteral("minutes"), QStringLiteral("Must be between 1 and 9999"));
    }
    const int restore = static_cast<int>(std::round(restoreMinutes));
    return QStringLiteral("S%1R%2").arg(off).arg(restore, 4, 10, QLatin1Char('0'));
}

const QRegularExpression &statusForm()
{
    // Compiled on the first call and reused by every later one.
    static const QRegularExpression form(
        QStringLiteral(R"(^\(\d+\.\d+ (?:@@@\.@|\d+\.\d+) \d+\.\d+ \d{3} \d+\.\d+ \d+\.\d+ \d+\.\d+ [01]{8}$)"));
    return form;
}

} // namespace UpsCommands
