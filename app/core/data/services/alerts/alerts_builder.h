#pragma once

#include "base_alert.h"

/** Builds the catalogue's alerts. */
namespace AlertsBuilder {

/** The nine alerts in catalogue order, every tick equal to `selected`. */
[[nodiscard]] QList<BaseAlert> skeleton(bool selected = false);
/** Nine placeholders. */
[[nodiscard]] QList<BaseAlert> placeholder();
/** One alert per category; sub-alert j takes flag j of its list (missing flags are cleared). */
[[nodiscard]] QList<BaseAlert> build(const QList<AlertCategory> &categories, const QList<QList<bool>> &flags);
[[nodiscard]] BaseAlert build(AlertCategory category, const QList<bool> &flags);

} // namespace AlertsBuilder
