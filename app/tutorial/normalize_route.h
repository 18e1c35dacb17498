#pragma once

#include <QString>

namespace NormalizeRoute {

/**
 * The tutorial key of a route: without one leading and one trailing "/", split at "/", empty segments and record
 * ids (only digits) dropped, the last segment left; "home" when none is left.
 */
[[nodiscard]] QString normalize(const QString &route);

} // namespace NormalizeRoute
