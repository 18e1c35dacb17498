#include "log_categories.h"

Q_LOGGING_CATEGORY(lcApp, "voltara.app")
Q_LOGGING_CATEGORY(lcRegistry, "voltara.registry")
Q_LOGGING_CATEGORY(lcCron, "voltara.cron")
Q_LOGGING_CATEGORY(lcLink, "voltara.link")
Q_LOGGING_CATEGORY(lcStatus, "voltara.status")
// A line a second all day long would cost more than the reading itself.
Q_LOGGING_CATEGORY(lcReadings, "voltara.readings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDb, "voltara.db")
Q_LOGGING_CATEGORY(lcEvents, "voltara.events")
Q_LOGGING_CATEGORY(lcNotify, "voltara.notify")
Q_LOGGING_CATEGORY(lcExport, "voltara.export")
Q_LOGGING_CATEGORY(lcPlatform, "voltara.platform")
