#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUpsim) // upsim: scenario, device events, lifecycle
Q_DECLARE_LOGGING_CATEGORY(lcWire)  // upsim.wire: every request and reply (debug, off unless asked for)
