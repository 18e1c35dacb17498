#include "log_categories.h"

Q_LOGGING_CATEGORY(lcApp, "voltara.app")
Q_LOGGING_CATEGORY(lcRegistry, "voltara.registry")
Q_LOGGING_CATEGORY(lcCron, "voltara.cron")
Q_LOGGING_CATEGORY(lcLink, "voltara.link")
Q_LOGGING_CATEGORY(lcStatus, "voltara.status")
Q_LOGGING_CATEGORY(lcDb, "voltara.db")
Q_LOGGING_CATEGORY(lcEvents, "voltara.events")
Q_LOGGING_CATEGORY(lcNotify, "voltara.notify")
Q_LOGGING_CATEGORY(lcExport, "voltara.export")
Q_LOGGING_CATEGORY(lcPlatform, "voltara.platform")
