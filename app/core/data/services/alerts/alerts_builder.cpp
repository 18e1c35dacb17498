/*
 * Builds BaseAlert values for alert categories, taking each sub-alert's title and event type from
 * the category catalogue and its tick from flags the caller passes. The list overload calls the
 * single-category build once per category. skeleton builds every catalogue category and then sets
 * all its ticks to one value. placeholder fills one empty alert per category.
 */
#include "alerts_builder.h"

namespace AlertsBuilder {

BaseAlert build(AlertCategory category, const QList<bool> &flags)
{
    QList<SubAlertModel> subAlerts;
    const QStringList titles = AlertCategories::subAlertTitles(category);
    const QList<EventType> types = AlertCategories::eventTypes(category);
    for (qsizetype j = 0; j < titles.size(); ++j) {
        // Titles and event types are paired by index, and titles set the count. A missing flag
        // counts as false, so titles a, b, c with flags {true} give true, false, false.
        subAlerts.append({titles.at(j), types.at(j), j < flags.size() && flags.at(j)});
    }
    return BaseAlert(category, std::move(subAlerts));
}

QList<BaseAlert> build(const QList<AlertCategory> &categories, const QList<QList<bool>> &flags)
{
    QList<BaseAlert> alerts;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        // A category past the end of flags gets an empty flag list, so all its sub-alerts start
        // cleared.
        alerts.append(build(categories.at(i), i < flags.size() ? flags.at(i) : QList<bool>()));
    }
    return alerts;
}

QList<BaseAlert> skeleton(bool selected)
{
    QList<BaseAlert> alerts;
    for (AlertCategory category : AlertCategories::all()) {
        BaseAlert alert = build(category, {});
        alert.setAllSelected(selected);
        alerts.append(std::move(alert));
    }
    return alerts;
}

QList<BaseAlert> placeholder()
{
    return QList<BaseAlert>(AlertCategories::all().size(), PlaceholderAlert());
}

} // namespace AlertsBuilder
