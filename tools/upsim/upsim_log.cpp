/*
 * Defines both logging categories, each showing info and above unless rules enable debug.
 */
#include "upsim_log.h"

Q_LOGGING_CATEGORY(lcUpsim, "upsim", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWire, "upsim.wire", QtInfoMsg)
