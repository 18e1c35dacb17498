/*
 * Installs the log file with a 4096-byte bound and two kept files, floods it with debug lines from
 * a test category, then checks what rotation left behind.
 */
#include "core/platform/log_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

Q_LOGGING_CATEGORY(lcLogFileTest, "voltara.test")

TEST(LogFile, KeepsDebugMessagesAndStaysWithinItsBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LogFile::install(dir.path(), {.maxBytes = 4096, .keptFiles = 2});
    // 500 lines of more than 40 characters each come to well over three files of 4096 bytes, so
    // rotation must have run several times and dropped the oldest files.
    for (int i = 0; i < 500; ++i) {
        qCDebug(lcLogFileTest) << "line" << i << QString(40, QLatin1Char('x'));
    }
    LogFile::uninstall();

    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // Only the current file and two numbered ones remain, matching keptFiles = 2.
    EXPECT_EQ(files, QStringList({"voltara.log", "voltara.log.1", "voltara.log.2"}));
    for (const QString &name : files) {
        EXPECT_LE(QFileInfo(dir.filePath(name)).size(), 4096) << name.toStdString();
    }
    QFile current(dir.filePath("voltara.log"));
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    const QByteArray text = current.readAll();
    EXPECT_TRUE(text.contains("debug voltara.test: line 499")) << text.toStdString();
}
