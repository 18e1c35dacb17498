#pragma once

#include <QLoggingCategory>

// One category per subsystem; debug messages go to the log file only (see LogFile).
Q_DECLARE_LOGGING_CATEGORY(lcApp)       // voltara.app: start-up, lifecycle, shell
Q_DECLARE_LOGGING_CATEGORY(lcRegistry)  // voltara.registry: service composition
Q_DECLARE_LOGGING_CATEGORY(lcCron)      // voltara.cron: the shared scheduler
Q_DECLARE_LOGGING_CATEGORY(lcLink)      // voltara.link: serial link and UPS protocol
Q_DECLARE_LOGGING_CATEGORY(lcStatus)    // voltara.status: polling and battery estimation
Q_DECLARE_LOGGING_CATEGORY(lcReadings)  // voltara.readings: one line per reading, debug off unless a rule turns it on
Q_DECLARE_LOGGING_CATEGORY(lcDb)        // voltara.db: SQLite and settings stores
Q_DECLARE_LOGGING_CATEGORY(lcEvents)    // voltara.events: events, actions, shutdown, tasks
Q_DECLARE_LOGGING_CATEGORY(lcNotify)    // voltara.notify: e-mail, Telegram, Sentrex
Q_DECLARE_LOGGING_CATEGORY(lcExport)    // voltara.export: recording and export
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)  // voltara.platform: OS integration
