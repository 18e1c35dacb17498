// upsim: a simulated USB-serial UPS on a pseudo-terminal, for demos and integration tests.
#include "control_server.h"
#include "signal_watcher.h"
#include "simulator.h"
#include "stdin_reader.h"
#include "upsim_log.h"
#include "upsim_options.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Writing to a reader that went away must not kill us; reading a terminal from the background must not stop us.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTTIN, SIG_IGN);
    qSetMessagePattern(QStringLiteral("upsim: %{if-warning}warning: %{endif}%{if-critical}error: %{endif}%{message}"));

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("upsim"));

    const upsim::OptionsParse parsed =
        upsim::parseOptions(QCoreApplication::arguments(), QProcessEnvironment::systemEnvironment(), ::getuid());
    // A non-empty help text means help was asked for: it is printed and the program exits with 0
    // before anything is opened.
    if (!parsed.help.isEmpty()) {
        std::fputs(parsed.help.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "upsim: %s (see upsim --help)\n", parsed.error.toLocal8Bit().constData());
        // Exit code 2 marks a usage error; failures while setting up below exit with 1.
        return 2;
    }

    upsim::SignalWatcher termination;
    QObject::connect(&termination, &upsim::SignalWatcher::terminationRequested, &app, [](int signalNumber) {
        qCInfo(lcUpsim) << "signal" << signalNumber << "- ending";
        QCoreApplication::quit();
    });

    upsim::Simulator simulator(*parsed.options);
    QObject::connect(&simulator, &upsim::Simulator::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&simulator, &upsim::Simulator::ready, &app, [](const QString &port) {
        std::printf("ready %s\n", port.toLocal8Bit().constData());
        std::fflush(stdout);
    });

    // The control socket and standard input both go through simulator.execute, so they take the
    // same commands and give the same answers.
    upsim::ControlServer control([&simulator](const QString &line) { return simulator.execute(line); });
    QString error;
    // The control socket is set up before the port, so an unusable control path fails before any
    // descriptor is published.
    if (!parsed.options->controlPath.isEmpty() && !control.listen(parsed.options->controlPath, &error)) {
        qCCritical(lcUpsim).noquote() << error;
        return 1;
    }
    // connectPort emits ready on success, so "ready <port>" is printed only after the port is open
    // and its descriptor written.
    if (!simulator.connectPort(&error)) {
        qCCritical(lcUpsim).noquote() << error;
        return 1;
    }

    // Answers to standard input go to the log: nobody may be reading our standard output after "ready".
    upsim::StdinReader input;
    QObject::connect(&input, &upsim::StdinReader::lineReceived, &simulator, [&simulator](const QString &line) {
        const QString answer = simulator.execute(line);
        // Refused commands are logged as warnings together with the line. A plain "ok" is not
        // logged; other answers, such as status, are logged as info.
        if (answer.startsWith(QLatin1String("error:"))) {
            qCWarning(lcUpsim).noquote() << line.trimmed() << "->" << answer;
        } else if (!answer.isEmpty() && answer != QLatin1String("ok")) {
            qCInfo(lcUpsim).noquote() << answer;
        }
    });

    const int code = QCoreApplication::exec();
    // The port is closed and its descriptor withdrawn while the application object still exists;
    // the simulator destructor's second call then finds nothing to do.
    simulator.disconnectPort();
    return code;
}
