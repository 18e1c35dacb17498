/*
 * Edits one channel's two alert columns in place, keeping each category in exactly one column at
 * the slot of its enum value. Every other operation replaces whole columns from AlertsBuilder or
 * touches a single alert.
 */
#include "alert_selection.h"

#include "alerts_builder.h"

AlertSelection AlertSelection::defaults()
{
    // Available gets the alert of every category; selected gets only placeholders.
    return {AlertsBuilder::skeleton(false), AlertsBuilder::placeholder()};
}

void AlertSelection::toggleAlert(qsizetype index, Column from)
{
    QList<BaseAlert> &source = from == Column::available ? available : selected;
    QList<BaseAlert> &target = from == Column::available ? selected : available;
    // Out-of-range indexes and placeholder slots are ignored.
    if (index < 0 || index >= source.size() || source.at(index).isPlaceholder()) {
        return;
    }
    BaseAlert alert = source.at(index);
    // The vacated slot gets a placeholder so both columns keep their nine slots.
    source[index] = PlaceholderAlert();
    if (from == Column::available) {
        alert.setAllSelected(true);
    }
    // The target slot comes from the category, not from index, which keeps the columns aligned; a
    // battery alert always lands in slot 2. Alerts moved back to available keep their ticks.
    const auto slot = static_cast<qsizetype>(*alert.category());
    target[slot] = std::move(alert);
}

void AlertSelection::toggleSubAlert(Column column, qsizetype index, qsizetype subIndex)
{
    QList<BaseAlert> &alerts = column == Column::available ? available : selected;
    // An out-of-range index is ignored here; subIndex is passed to enable unchecked.
    if (index >= 0 && index < alerts.size()) {
        alerts[index].enable(subIndex);
    }
}

void AlertSelection::selectAll()
{
    selected = AlertsBuilder::skeleton(true);
    available = AlertsBuilder::placeholder();
}

void AlertSelection::clearSelection()
{
    available = AlertsBuilder::skeleton(false);
    selected = AlertsBuilder::placeholder();
}

QList<BaseAlert> AlertSelection::withoutPlaceholders(const QList<BaseAlert> &column)
{
    QList<BaseAlert> alerts;
    for (const BaseAlert &alert : column) {
        if (!alert.isPlaceholder()) {
            alerts.append(alert);
        }
    }
    return alerts;
}
