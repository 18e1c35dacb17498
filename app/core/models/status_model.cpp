/*
 * Builds StatusModel readings from two sources, a live UPS reply and a stored status_history row,
 * and renders them for export; SpecsModel reads the battery rating from a separate reply. parse
 * picks the numeric tokens of a reply by position and corrects firmware values, while fromSQLite
 * rounds the stored voltages and frequency to whole numbers and keeps a missing charge unset.
 * parse leaves charge, time and id unset; copyWith is how they are filled in.
 */
#include "status_model.h"

#include "core/utils/date_formats.h"

#include <QRegularExpression>

#include <cmath>

StatusModel StatusModel::parse(const QString &reply)
{
    static const QRegularExpression field(QStringLiteral(R"((\d+\.\d+|\d+|@{3}\.@))"));
    QStringList values;
    for (auto it = field.globalMatch(reply); it.hasNext();) {
        values << it.next().captured(1);
    }
    // Padding to eight entries turns a short reply into empty strings that convert to 0, instead
    // of indexing out of range. Extra tokens are dropped, and index 1 is never read.
    values.resize(8);

    StatusModel m;
    m.inputVoltage = values[0].toDouble();
    m.frequency = values[4].toDouble();
    m.temperature = values[6].toDouble();
    // Corrections for firmware quirks: some units report tenths of a degree, or garbage frequencies.
    if (m.frequency > 100) {
        m.frequency = 60;
    }
    if (m.temperature > 150) {
        m.temperature /= 10;
    }
    // Runs after the frequency correction, so an input at or below 5 V zeroes the frequency even
    // when it was corrected to 60. A zero input voltage also makes powerSource report battery.
    if (m.inputVoltage <= 5) {
        m.inputVoltage = 0;
        m.frequency = 0;
    }
    m.outputVoltage = values[2].toDouble();
    m.batteryVoltage = values[5].toDouble();
    m.power = values[3].toInt();
    // Read in base 2: "10010000" becomes 0x90, which is grid failure plus the failure bit. A token
    // that is not binary gives 0.
    m.status = values[7].toInt(nullptr, 2);
    return m;
}

StatusModel StatusModel::fromSQLite(const QVariantMap &row)
{
    // Rounds with std::round, so a stored 229.6 V reads back as 230.
    const auto whole = [&](const char *column) { return std::round(row.value(QLatin1String(column)).toDouble()); };
    StatusModel m;
    m.id = row.value(QStringLiteral("id")).toLongLong();
    m.inputVoltage = whole("input_voltage");
    m.outputVoltage = whole("output_voltage");
    m.frequency = whole("frequency");
    // A row without a usable charge (NULL or empty text, written by another program) reads as no estimate,
    // never as an empty battery.
    const QVariant charge = row.value(QStringLiteral("battery_charge"));
    bool readable = false;
    const double chargeValue = charge.toDouble(&readable);
    if (!charge.isNull() && readable) {
        m.batteryCharge = chargeValue;
    }
    m.batteryVoltage = row.value(QStringLiteral("battery_voltage")).toDouble();
    m.temperature = row.value(QStringLiteral("temperature")).toDouble();
    m.power = row.value(QStringLiteral("power")).toInt();
    // The stored status is read as a plain decimal integer, not in base 2 as parse reads it.
    m.status = row.value(QStringLiteral("status")).toInt();
    // createdAt stays unset when the time text does not parse.
    m.createdAt = DateFormats::parseRowTime(row.value(QStringLiteral("created_at")).toString());
    return m;
}

QVariantMap StatusModel::toMap() const
{
    // An unset createdAt exports as an empty string and an unset charge as a null QVariant.
    // batteryVoltage and status are not exported.
    return {
        {QStringLiteral("createdAt"), createdAt ? DateFormats::display(*createdAt) : QString()},
        {QStringLiteral("inputVoltage"), inputVoltage},
        {QStringLiteral("outputVoltage"), outputVoltage},
        {QStringLiteral("frequency"), frequency},
        {QStringLiteral("temperature"), temperature},
        {QStringLiteral("power"), power},
        {QStringLiteral("batteryCharge"), batteryCharge ? QVariant(*batteryCharge) : QVariant()},
    };
}

const QList<QPair<QString, QString>> &StatusModel::columns()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("createdAt"), QStringLiteral("Data & Hora")},
        {QStringLiteral("inputVoltage"), QStringLiteral("Tensão de Entrada (V)")},
        {QStringLiteral("outputVoltage"), QStringLiteral("Tensão de Saída (V)")},
        {QStringLiteral("frequency"), QStringLiteral("Frequência (Hz)")},
        {QStringLiteral("temperature"), QStringLiteral("Temperatura (°C)")},
        {QStringLiteral("power"), QStringLiteral("Potência (%)")},
        {QStringLiteral("batteryCharge"), QStringLiteral("Bateria (%)")},
    };
    return list;
}

StatusModel StatusModel::copyWith(std::optional<double> battery, std::optional<QDateTime> createdAtValue,
                                  std::optional<qint64> idValue) const
{
    // Only arguments that hold a value replace a field, so copyWith can never clear an existing
    // charge, time or id.
    StatusModel copy = *this;
    if (battery) {
        copy.batteryCharge = battery;
    }
    if (createdAtValue) {
        copy.createdAt = createdAtValue;
    }
    if (idValue) {
        copy.id = idValue;
    }
    return copy;
}

PowerSource StatusModel::powerSource() const
{
    // Battery when the grid-failure or test bit is set or the input voltage is exactly 0, which
    // parse sets for any input at or below 5 V.
    return gridFailure() || isTestInProgress() || inputVoltage == 0 ? PowerSource::battery : PowerSource::powerGrid;
}

std::optional<SpecsModel> SpecsModel::parse(const QString &reply)
{
    // Requires "#BVOLT" followed by exactly four decimals with a point, each after a single space;
    // integer forms such as "12" do not match.
    static const QRegularExpression rating(QStringLiteral(R"(#BVOLT (\d+\.\d+) (\d+\.\d+) (\d+\.\d+) (\d+\.\d+))"));
    const QRegularExpressionMatch match = rating.match(reply);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = match.captured(i + 1).toDouble(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    // Only the third of the four numbers is kept as the battery voltage; the other three are
    // validated and then discarded.
    return SpecsModel{values[2]};
}
