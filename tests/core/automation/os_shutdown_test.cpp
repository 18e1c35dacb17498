/*
 * Checks ProcessOsShutdown by pointing it, through an environment variable or a constructor
 * argument, at a script that appends its arguments to a calls file, then compares the recorded
 * lines; a program that cannot start must not throw.
 */
#include "core/platform/os_shutdown.h"

#include "support/finish.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** A stand-in for the shutdown program that only writes its arguments down. */
QString recordingScript(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("fake-shutdown"));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // Each run appends its arguments as one line to calls.txt beside the script, prints a line and
    // exits with status 3.
    script.write("#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/calls.txt\"\necho scheduled\nexit 3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList calls(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("calls.txt")));
    // No file means no call was recorded.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(OsShutdown, RunsTheReplacedProgramWithWholeMinutesRoundedUp)
{
    QTemporaryDir dir;
    const QString program = recordingScript(dir);
    qputenv("VOLTARA_SHUTDOWN_COMMAND", program.toLocal8Bit());
    ProcessOsShutdown shutdown;
    ASSERT_EQ(shutdown.program(), program);
    // Seconds become whole minutes rounded up: 60 gives +1, 61 gives +2, 180 gives +3 and 0 gives
    // +0; abort passes -c, and every call is recorded despite the nonzero exit.
    for (int seconds : {60, 61, 180, 0})
        finish(shutdown.shutdownAfter(seconds));
    finish(shutdown.abort());
    EXPECT_EQ(calls(dir), (QStringList{"-h +1", "-h +2", "-h +3", "-h +0", "-c"}));
}

TEST(OsShutdown, AProgramThatCannotStartIsOnlyLogged)
{
    QTemporaryDir dir;
    // A path in the temporary directory where nothing was written.
    ProcessOsShutdown shutdown(dir.filePath(QStringLiteral("missing")));
    EXPECT_NO_THROW(finish(shutdown.shutdownAfter(60)));
    EXPECT_NO_THROW(finish(shutdown.abort()));
}
