#pragma once

#include "core/models/power_source.h"
#include "core/models/severity.h"
#include "core/models/status_model.h"

#include <QPointF>
#include <QString>
#include <QVariantList>

#include <optional>

/** The block diagram's readings with their severities. */
struct BlockMonitoringModel {
    WithSeverity<int> inputVoltage;
    WithSeverity<int> outputVoltage;
    WithSeverity<int> power;
    WithSeverity<int> frequency;
    WithSeverity<int> battery;
    WithSeverity<int> temperature;
    WithSeverity<PowerSource> powerSource;

    /** The model of a reading; the battery entry comes from the reading's own charge (0 without one). */
    [[nodiscard]] static BlockMonitoringModel fromStatus(const StatusModel &status);
    /** The same with the battery entry taken from the estimate. */
    [[nodiscard]] BlockMonitoringModel withBattery(double charge) const;

    bool operator==(const BlockMonitoringModel &) const = default;
};

/** The six rows of the status panel: maps with "label", "icon", "unit", "value" and "severity". */
[[nodiscard]] QVariantList blockMonitoringRows(const BlockMonitoringModel &model);

/** The power lines of the drawing for a width class: "grid", "output", "battery" and "charge". */
struct PowerLine {
    QString name;
    QList<QPointF> points;
};
[[nodiscard]] QList<PowerLine> powerLines(const QString &widthClass);

/** Which lines carry the moving gradient: on loading all but none, else by the power source. */
[[nodiscard]] bool isLineAnimated(const QString &line, bool loading, std::optional<PowerSource> source);
