/*
 * The system shutdown program runs as a child process with a per-platform argument list, never
 * through a shell. shutdownAfter() and abort() both go through run(), which logs the call and
 * hands runCommand() to a worker thread with onWorker(). When the work ends, run() logs whether
 * the program started, whether it finished within the timeout, and its exit status and output. The
 * caller learns the outcome only from those log lines.
 */
#include "os_shutdown.h"

#include "log_categories.h"
#include "worker.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

namespace {

// The command only hands the request to the system; it never needs long.
constexpr int kCommandTimeoutMs = 30'000;

// started and finished stay false, and exitCode stays -1, for the steps that never happened.
struct CommandResult {
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

CommandResult runCommand(const QString &program, const QStringList &arguments)
{
    CommandResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // stdin is the null device, so a program that prompts reads end of file instead of hanging
    // until the timeout. Merged channels let readAll() capture both stdout and stderr.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    result.started = process.waitForStarted(kCommandTimeoutMs);
    if (!result.started)
        return result;
    result.finished = process.waitForFinished(kCommandTimeoutMs);
    // A program still running after 30 s is killed and given one more second to exit. The exit
    // code and output are whatever was collected by then.
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    result.exitCode = process.exitCode();
    result.output = process.readAll();
    return result;
}

} // namespace

ProcessOsShutdown::ProcessOsShutdown() : m_program(defaultProgram()) {}

ProcessOsShutdown::ProcessOsShutdown(QString program) : m_program(std::move(program)) {}

QString ProcessOsShutdown::defaultProgram()
{
    // An unset or empty variable falls back to the system's own program name.
    const QString replaced = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VOLTARA_SHUTDOWN_COMMAND"));
    if (!replaced.isEmpty())
        return replaced;
    return QStringLiteral("shutdown");
}

QStringList ProcessOsShutdown::shutdownArguments(int seconds)
{
    // Negative delays become 0. On Linux the delay rounds up to whole minutes: 1 s and 60 s both
    // give "+1", 61 s gives "+2", and 0 gives "+0".
    seconds = std::max(seconds, 0);
#ifdef Q_OS_WIN
    return {QStringLiteral("-s"), QStringLiteral("-t"), QString::number(seconds)};
#else
    const int minutes = (seconds + 59) / 60;
    return {QStringLiteral("-h"), QStringLiteral("+%1").arg(minutes)};
#endif
}

QStringList ProcessOsShutdown::abortArguments()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("-a")};
#else
    return {QStringLiteral("-c")};
#endif
}

QCoro::Task<> ProcessOsShutdown::shutdownAfter(int seconds)
{
    co_await run(shutdownArguments(seconds));
}

QCoro::Task<> ProcessOsShutdown::abort()
{
    co_await run(abortArguments());
}

QCoro::Task<> ProcessOsShutdown::run(QStringList arguments)
{
    // The program and arguments are copied into locals, so the worker lambda captures values
    // rather than this.
    const QString program = m_program;
    qCInfo(lcPlatform) << "running" << program << arguments;
    auto work = onWorker([program, arguments] { return runCommand(program, arguments); });
    const CommandResult result = co_await work;
    if (!result.started) {
        qCWarning(lcPlatform) << program << "could not be started";
    } else if (!result.finished) {
        qCWarning(lcPlatform) << program << arguments << "did not finish in time";
    } else {
        qCInfo(lcPlatform) << program << arguments << "exit status" << result.exitCode
                           << "output:" << QString::fromLocal8Bit(result.output).trimmed();
    }
}
