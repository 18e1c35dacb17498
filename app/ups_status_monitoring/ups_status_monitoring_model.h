#pragma once

#include "core/models/power_source.h"
#include "core/models/severity.h"
#include "core/models/status_model.h"

#include <QVariantList>

/** The dashboard's readings with their severities, in the order of the cards' data. */
struct UpsStatusMonitoringModel {
    WithSeverity<int> inputVoltage;
    WithSeverity<int> outputVoltage;
    WithSeverity<int> power;
    WithSeverity<int> frequency;
    WithSeverity<int> battery;
    WithSeverity<int> temperature;
    WithSeverity<bool> internetConnected;
    WithSeverity<PowerSource> powerSource;

    /** The model of a reading, with the estimated battery charge and the internet flag. */
    [[nodiscard]] static UpsStatusMonitoringModel fromStatus(const StatusModel &status, double batteryCharge,
                                                             bool internetConnected);

    bool operator==(const UpsStatusMonitoringModel &) const = default;
};

/** The name views use for a severity: "none", "alert" or "danger". */
[[nodiscard]] QString severityName(Severity severity);

/**
 * The eight cards in screen order. Each is a map with "label", "icon", "unit", "title", "severity" and, when hovering
 * must warn, "tooltipTitle" ("Alerta!"/"Perigo!") and "tooltipMessage".
 */
[[nodiscard]] QVariantList dashboardCards(const UpsStatusMonitoringModel &model);
