// The real executable, window-less: it comes up, stays up, keeps to one instance, registers its start at logon, and
// ends cleanly when asked to.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets fresh home and config directories, removed along with the fixture, so logs and
// autostart entries never carry over between tests.
class HeadlessApplication : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid() && config.isValid()); }

    std::unique_ptr<QProcess> launch()
    {
        auto voltara = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the executable run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VOLTARA_HOME", home.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        // Points at a path in the temporary home that no test creates.
        env.insert("BRISKO_VIRTUAL_PORTS", home.filePath("no-ports"));
        // /bin/true does nothing and exits 0.
        env.insert("VOLTARA_SHUTDOWN_COMMAND", "/bin/true");
        voltara->setProcessEnvironment(env);
        // VOLTARA_BINARY is a compile-time path to the executable under test.
        voltara->start(QStringLiteral(VOLTARA_BINARY), {});
        return voltara;
    }

    /** Waits until the process says it started; returns what it wrote to stderr. */
    QByteArray waitStarted(QProcess &voltara)
    {
        QByteArray err;
        QElapsedTimer deadline;
        deadline.start();
        // Stops at the marker, at process exit, or after 60 s; stderr is gathered across reads
        // because the marker can arrive in pieces.
        while (!err.contains("Voltara started") && voltara.state() != QProcess::NotRunning
               && deadline.elapsed() < 60000) {
            voltara.waitForReadyRead(1000);
            err += voltara.readAllStandardError();
        }
        return err;
    }

    void stop(QProcess &voltara)
    {
        voltara.terminate(); // SIGTERM
        // An ASSERT failure here returns only from stop(); the calling test goes on to its next
        // line.
        ASSERT_TRUE(voltara.waitForFinished(30000));
        const QByteArray err = voltara.readAllStandardError();
        EXPECT_EQ(voltara.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(voltara.exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(err.contains("Voltara stopped")) << err.toStdString();
    }

    // Lives under XDG_CONFIG_HOME, which launch() sets to the temporary config directory.
    QString autostartFile() const { return config.filePath("autostart/voltara.desktop"); }

    QTemporaryDir home;
    QTemporaryDir config;
};

} // namespace

TEST_F(HeadlessApplication, StartsRunsAndStopsCleanlyOnSigterm)
{
    auto voltara = launch();
    ASSERT_TRUE(voltara->waitForStarted(10000));
    const QByteArray err = waitStarted(*voltara);
    ASSERT_TRUE(err.contains("Voltara started")) << err.toStdString();
    // The process must still be running after 1.5 s without having been asked to stop.
    EXPECT_FALSE(voltara->waitForFinished(1500)) << "exited on its own"; // stays up
    stop(*voltara);
    EXPECT_TRUE(QFile::exists(home.filePath("logs/voltara.log")));
}

TEST_F(HeadlessApplication, ASecondInstanceLeavesAtOnceAndTheFirstKeepsRunning)
{
    auto first = launch();
    ASSERT_TRUE(waitStarted(*first).contains("Voltara started"));

    auto second = launch();
    // The second instance must exit on its own, with code 0, within 30 s.
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(second->readAllStandardError().contains("Voltara started"));
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

TEST_F(HeadlessApplication, RecreatesItsStartAtLogonAtEveryStart)
{
    auto voltara = launch();
    ASSERT_TRUE(waitStarted(*voltara).contains("Voltara started"));
    stop(*voltara);
    QFile entry(autostartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The Exec line must hold the executable's path in double quotes.
    EXPECT_TRUE(text.contains("Exec=\"" + QByteArray(VOLTARA_BINARY) + "\"")) << text.toStdString();
    entry.close();

    // The test removes the entry itself, so the next start must write it again.
    ASSERT_TRUE(QFile::remove(autostartFile())); // the user removes it
    voltara = launch();
    ASSERT_TRUE(waitStarted(*voltara).contains("Voltara started"));
    stop(*voltara);
    EXPECT_TRUE(QFile::exists(autostartFile()));
}
