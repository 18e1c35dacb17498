#pragma once

#include "alert_category.h"
#include "sub_alert_model.h"

#include <QList>

#include <optional>

/**
 * One alert of the catalogue, or a placeholder that holds a category's slot in the column where the category is
 * not. The category is the alert's identity (the alert kinds add nothing else).
 */
class BaseAlert
{
public:
    /** A placeholder: no name, no title, no sub-alerts. */
    BaseAlert() = default;
    BaseAlert(AlertCategory category, QList<SubAlertModel> subAlerts);

    [[nodiscard]] const std::optional<AlertCategory> &category() const { return m_category; }
    [[nodiscard]] bool isPlaceholder() const { return !m_category; }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] const QList<SubAlertModel> &subAlerts() const { return m_subAlerts; }

    [[nodiscard]] BaseAlert copyWith(QList<SubAlertModel> subAlerts) const;
    /** Inverts the tick of sub-alert `index`; an index out of range changes nothing. */
    void enable(qsizetype index);
    void setAllSelected(bool selected);
    [[nodiscard]] QList<bool> flags() const;

    bool operator==(const BaseAlert &) const = default;

private:
    std::optional<AlertCategory> m_category;
    QList<SubAlertModel> m_subAlerts;
};

/** The slot filler. */
[[nodiscard]] inline BaseAlert PlaceholderAlert()
{
    return BaseAlert();
}
