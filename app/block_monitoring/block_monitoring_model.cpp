/*
 * Turns a status reading into the block diagram's values with severities and lays that model out
 * for QML. fromStatus rates each reading through SeverityUtils, and withBattery re-rates only the
 * battery entry from an external charge. blockMonitoringRows flattens a model into the six panel
 * rows. powerLines gives the drawing's line coordinates per width class, and isLineAnimated
 * decides which of those lines move for a loading flag and a power source.
 */
#include "block_monitoring_model.h"

#include "ups_status_monitoring/ups_status_monitoring_model.h"

#include <QVariantMap>

BlockMonitoringModel BlockMonitoringModel::fromStatus(const StatusModel &status)
{
    BlockMonitoringModel model;
    model.inputVoltage = SeverityUtils::inputVoltage(status.isStabilizerActive(), status.gridFailure(), status.inputVoltage);
    model.outputVoltage = SeverityUtils::outputVoltage(status.outputVoltage);
    model.power = SeverityUtils::power(status.power);
    model.frequency = SeverityUtils::frequency(status.gridFailure(), status.frequency);
    // A reading without a charge is rated at 0. The first argument is true only when the source is
    // exactly powerGrid.
    model.battery = SeverityUtils::battery(status.powerSource() == PowerSource::powerGrid, status.batteryCharge.value_or(0));
    model.temperature = SeverityUtils::temperature(status.temperature);
    model.powerSource = SeverityUtils::powerSource(status.isTestInProgress(), status.gridFailure(), status.inputVoltage);
    return model;
}

BlockMonitoringModel BlockMonitoringModel::withBattery(double charge) const
{
    BlockMonitoringModel model = *this;
    // Here the first argument is "not on battery", so any source other than battery is rated like
    // the grid. This differs from fromStatus, which tests for powerGrid exactly.
    model.battery = SeverityUtils::battery(powerSource.value != PowerSource::battery, charge);
    return model;
}

QVariantList blockMonitoringRows(const BlockMonitoringModel &m)
{
    struct Row {
        const char16_t *label;
        const char *icon;
        const char16_t *unit;
        WithSeverity<int> value;
    };
    // The panel order is fixed here and differs from the struct's field order: frequency comes
    // second and output voltage third.
    const Row rows[] = {
        {u"Tensão de Entrada", "assets/icons/plug.svg", u" V", m.inputVoltage},
        {u"Frequência de Entrada", "assets/icons/ups_frequency.svg", u" Hz", m.frequency},
        {u"Tensão de Saída", "assets/icons/ups_voltage.svg", u" V", m.outputVoltage},
        {u"Potência de Saída", "assets/icons/ups_power.svg", u"%", m.power},
        {u"Temperatura", "assets/icons/temperature.svg", u" °C", m.temperature},
        {u"Carga da Bateria", "assets/icons/battery_charge.svg", u"%", m.battery},
    };
    QVariantList list;
    for (const Row &row : rows) {
        // Each value is sent as integer text with the unit in a separate field; an input voltage
        // of 220 gives value "220" and unit " V".
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf16(row.label)},
                                {QStringLiteral("icon"), QString::fromLatin1(row.icon)},
                                {QStringLiteral("unit"), QString::fromUtf16(row.unit)},
                                {QStringLiteral("value"), QString::number(row.value.value)},
                                {QStringLiteral("severity"), severityName(row.value.severity)}});
    }
    return list;
}

QList<PowerLine> powerLines(const QString &widthClass)
{
    // Only "small" and "medium" are matched; any other string, including an empty one, gets the
    // largest layout.
    if (widthClass == QLatin1String("small")) {
        return {{QStringLiteral("grid"), {{160, 62}, {-225, 62}, {-160, 62}, {-160, 210}}},
                {QStringLiteral("output"), {{160, 62}, {225, 62}}},
                {QStringLiteral("battery"), {{160, 66.1}, {160, 210}, {-50, 210}}},
                {QStringLiteral("charge"), {{-90, 210}, {-160, 210}}}};
    }
    if (widthClass == QLatin1String("medium")) {
        return {{QStringLiteral("grid"), {{195, 80}, {-270, 80}, {-195, 80}, {-195, 280}}},
                {QStringLiteral("output"), {{195, 80}, {270, 80}}},
                {QStringLiteral("battery"), {{195, 84}, {195, 280}, {-61, 280}}},
                {QStringLiteral("charge"), {{-110, 280}, {-195, 280}}}};
    }
    return {{QStringLiteral("grid"), {{380, 118}, {-490, 118}, {-384, 118}, {-384, 365.6}}},
            {QStringLiteral("output"), {{380, 118}, {490, 118}}},
            {QStringLiteral("battery"), {{380, 124}, {380, 365.6}, {-115, 365.6}}},
            {QStringLiteral("charge"), {{-175, 365.6}, {-380, 365.6}}}};
}

bool isLineAnimated(const QString &line, bool loading, std::optional<PowerSource> source)
{
    // Output always animates, and loading animates every line. Otherwise battery follows the
    // battery source, and grid and charge follow the grid source. With no source, only output
    // moves.
    if (line == QLatin1String("output") || loading) {
        return true;
    }
    const bool onGrid = source == PowerSource::powerGrid;
    const bool onBattery = source == PowerSource::battery;
    if (line == QLatin1String("battery")) {
        return onBattery;
    }
    return onGrid; // grid and charge
}
