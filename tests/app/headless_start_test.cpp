#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The real executable, window-less: it must come up, stay up, and end cleanly when asked to.
TEST(HeadlessApplication, StartsRunsAndStopsCleanlyOnSigterm)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess voltara;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VOLTARA_HOME", home.path());
    env.insert("VOLTARA_SHUTDOWN_COMMAND", "/bin/true");
    voltara.setProcessEnvironment(env);
    voltara.setProcessChannelMode(QProcess::SeparateChannels);
    voltara.start(QStringLiteral(VOLTARA_BINARY), {});
    ASSERT_TRUE(voltara.waitForStarted(10000));

    QByteArray err;
    QElapsedTimer deadline;
    deadline.start();
    while (!err.contains("Voltara started") && voltara.state() == QProcess::Running && deadline.elapsed() < 60000) {
        voltara.waitForReadyRead(1000);
        err += voltara.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("Voltara started")) << err.toStdString();
    EXPECT_FALSE(voltara.waitForFinished(1500)) << "exited on its own: " << err.toStdString(); // stays up

    voltara.terminate(); // SIGTERM
    ASSERT_TRUE(voltara.waitForFinished(30000));
    err += voltara.readAllStandardError();
    EXPECT_EQ(voltara.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(voltara.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("Voltara stopped")) << err.toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath("logs/voltara.log")));
}
