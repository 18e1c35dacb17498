#pragma once

#include "base_alert.h"

/**
 * One channel's two aligned columns of nine slots: slot i of exactly one column holds the alert of category i,
 * the other holds a placeholder. Ticks travel with the alert.
 */
struct AlertSelection {
    enum class Column { available, selected };

    QList<BaseAlert> available;
    QList<BaseAlert> selected;

    /** First use: everything available, nothing ticked. */
    [[nodiscard]] static AlertSelection defaults();

    /** Moves the alert in slot `index` of `from` to the other column; into the selected one every tick is set. */
    void toggleAlert(qsizetype index, Column from);
    void toggleSubAlert(Column column, qsizetype index, qsizetype subIndex);
    void selectAll();
    void clearSelection();

    /** The column's real alerts in slot order (what the save step takes). */
    [[nodiscard]] static QList<BaseAlert> withoutPlaceholders(const QList<BaseAlert> &column);

    bool operator==(const AlertSelection &) const = default;
};
