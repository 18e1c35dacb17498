#pragma once

#include <QRegularExpression>
#include <QString>

/** The command texts of the UPS protocol. Arguments out of range throw InvalidArgumentError("minutes", …). */
namespace UpsCommands {

inline const QString status = QStringLiteral("Q1");
inline const QString rating = QStringLiteral("F");
inline const QString quickTest = QStringLiteral("T");
inline const QString lowBatteryTest = QStringLiteral("TL");
inline const QString cancelShutdown = QStringLiteral("C");
inline const QString cancelTest = QStringLiteral("CT");
inline const QString toggleBeep = QStringLiteral("Q");

/** "T" + two digits, for 1 to 99 minutes. */
[[nodiscard]] QString test(int minutes);
/** "S" + the delay: ".2" to ".9" below a minute, else whole minutes cut to two digits; 0.2 to 10 minutes. */
[[nodiscard]] QString shutdown(double minutes);
/** "S" + the delay (whole minutes rounded) + "R" + the restore minutes (1 to 9999) in four digits. */
[[nodiscard]] QString restart(double shutdownMinutes, double restoreMinutes);

/** The form a status reply must have before it is read. */
[[nodiscard]] const QRegularExpression &statusForm();

} // namespace UpsCommands
