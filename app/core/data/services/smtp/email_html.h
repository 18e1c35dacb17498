#pragma once

#include <QString>

/** The HTML body of every e-mail: alerts and the connection test share one layout. */
[[nodiscard]] QString buildEmailHtml(const QString &message, const QString &title);
