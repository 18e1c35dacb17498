/*
 * Implements BaseAlert, which is either a category with ticked sub-alerts or a placeholder with no
 * category. Name and title come from the category catalogue and are empty for a placeholder. The
 * mutators change ticks in place, and flags reads them back in sub-alert order, the same shape
 * AlertsBuilder::build accepts.
 */
#include "base_alert.h"

BaseAlert::BaseAlert(AlertCategory category, QList<SubAlertModel> subAlerts)
    : m_category(category), m_subAlerts(std::move(subAlerts))
{
}

QString BaseAlert::name() const
{
    if (!m_category) {
        return QString();
    }
    return AlertCategories::name(*m_category);
}

QString BaseAlert::title() const
{
    if (!m_category) {
        return QString();
    }
    return AlertCategories::title(*m_category);
}

BaseAlert BaseAlert::copyWith(QList<SubAlertModel> subAlerts) const
{
    // The copy keeps the category, so copying a placeholder still gives a placeholder.
    BaseAlert copy = *this;
    copy.m_subAlerts = std::move(subAlerts);
    return copy;
}

void BaseAlert::enable(qsizetype index)
{
    if (index >= 0 && index < m_subAlerts.size()) {
        m_subAlerts[index].isSelected = !m_subAlerts[index].isSelected;
    }
}

void BaseAlert::setAllSelected(bool selected)
{
    for (SubAlertModel &subAlert : m_subAlerts) {
        // A placeholder has no sub-alerts, so this changes nothing for it.
        subAlert.isSelected = selected;
    }
}

QList<bool> BaseAlert::flags() const
{
    QList<bool> result;
    for (const SubAlertModel &subAlert : m_subAlerts) {
        result.append(subAlert.isSelected);
    }
    return result;
}
