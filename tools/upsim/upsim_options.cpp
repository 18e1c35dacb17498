/*
 * Turns command-line arguments and the environment into UpsimOptions, checking each value and
 * stopping at the first problem. The result carries an error text, the help text, or the options;
 * parse failures, unknown options and stray positional arguments all become errors rather than
 * exits. The environment and uid come in as arguments, so the defaults can be computed for any
 * caller.
 */
#include "upsim_options.h"

#include "control_commands.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace upsim {

namespace {

// Counts every C0 control character, tab included, and DEL as forbidden; characters above DEL
// pass.
bool hasLineBreakOrControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

// The first non-empty source wins: the value given as virtualPorts, then a ports directory under
// the runtime directory, then one under /tmp named with the uid, so uid 1000 gives a directory
// ending in "-1000/ports".
QString defaultPortsDirectory(const QString &virtualPorts, const QString &runtimeDirectory, uint uid)
{
    if (!virtualPorts.isEmpty()) {
        return virtualPorts;
    }
    if (!runtimeDirectory.isEmpty()) {
        return runtimeDirectory + QStringLiteral("/brisko/ports");
    }
    return QStringLiteral("/tmp/brisko-%1/ports").arg(uid);
}

OptionsParse parseOptions(const QStringList &arguments, const QProcessEnvironment &environment, uint uid)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A simulated USB-serial UPS on a pseudo-terminal, for demos and integration tests.\n"
                       "Prints \"ready <port>\" on standard output once the port is published; logs to standard "
                       "error.\nEnds on SIGTERM, SIGINT or the quit command, never at the end of standard input."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption ports(QStringLiteral("ports"),
                                   QStringLiteral("Directory of port descriptors (default: $BRISKO_VIRTUAL_PORTS, "
                                                  "else $XDG_RUNTIME_DIR/brisko/ports, else /tmp/brisko-<uid>/ports)."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("Descriptor name: DIR/NAME.port (default: upsim)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption control(QStringLiteral("control"),
                                     QStringLiteral("Unix socket taking scenario commands, one line each."),
                                     QStringLiteral("PATH"));
    const QCommandLineOption hardwareId(QStringLiteral("hardware-id"),
                                        QStringLiteral(R"(Hardware identifier announced (default: USB\VID_0403&PID_6001).)"),
                                        QStringLiteral("ID"));
    const QCommandLineOption description(QStringLiteral("description"),
                                         QStringLiteral("Port description announced (default: UPS simulator)."),
                                         QStringLiteral("TEXT"));
    const QCommandLineOption replyDelay(QStringLiteral("reply-delay"),
                                        QStringLiteral("Milliseconds between a request and its reply (default: 40)."),
                                        QStringLiteral("MS"));
    const QCommandLineOption batteryNominal(QStringLiteral("battery-nominal"),
                                            QStringLiteral("Nominal battery voltage, 12 per block (default: 12.0)."),
                                            QStringLiteral("V"));
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   QStringLiteral("Battery drain and charge run X times faster (default: 1; up to "
                                                  "1000). Protocol timers keep real time."),
                                   QStringLiteral("X"));
    const QCommandLineOption megatec(QStringLiteral("megatec"),
                                     QStringLiteral("Generic protocol forms: rating \"#MMM.M QQQ SS.SS RR.R\", "
                                                    "fixed-width identity, bit 0 set = beeper on, bits 6 and 3."));
    // Only these options are known; any other makes parse() fail.
    parser.addOptions({ports, name, control, hardwareId, description, replyDelay, batteryNominal, speed, megatec});

    OptionsParse result;
    // parse() reports problems without exiting the process, unlike process().
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Help is returned before any value is checked, so "--help --speed 0" still prints help, with
    // the control command help appended.
    if (parser.isSet(help)) {
        result.help = parser.helpText() + QLatin1Char('\n') + controlCommandsHelp();
        return result;
    }
    // No positional arguments are accepted; only the first is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst());
        return result;
    }

    UpsimOptions options;
    // An explicit --ports may not be empty; only the defaulted branch sets privatePortsDirectory.
    if (parser.isSet(ports)) {
        options.portsDirectory = parser.value(ports);
        if (options.portsDirectory.isEmpty()) {
            result.error = QStringLiteral("--ports wants a directory");
            return result;
        }
    } else {
        const QString virtualPorts = environment.value(QStringLiteral("BRISKO_VIRTUAL_PORTS"));
        const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        options.portsDirectory = defaultPortsDirectory(virtualPorts, runtime, uid);
        // True only for the /tmp fallback, when neither environment variable is set or both are
        // empty.
        options.privatePortsDirectory = virtualPorts.isEmpty() && runtime.isEmpty();
    }
    if (parser.isSet(name)) {
        options.name = parser.value(name);
        // The name becomes a file name in a shared directory: no paths, no hidden or temporary files.
        static const QRegularExpression safe(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9._-]{0,99}$)"));
        if (!safe.match(options.name).hasMatch()) {
            result.error = QStringLiteral("--name wants letters, digits, '.', '_' or '-' (not first '.' or '-')");
            return result;
        }
    }
    if (parser.isSet(control)) {
        // The socket path is only checked for emptiness here.
        options.controlPath = parser.value(control);
        if (options.controlPath.isEmpty()) {
            result.error = QStringLiteral("--control wants a socket path");
            return result;
        }
    }
    // Both go into a line-based descriptor: a line break would forge or break its lines.
    if (parser.isSet(hardwareId)) {
        options.hardwareId = parser.value(hardwareId);
        if (options.hardwareId.isEmpty() || hasLineBreakOrControl(options.hardwareId)) {
            result.error = QStringLiteral("--hardware-id wants a non-empty single-line text");
            return result;
        }
    }
    if (parser.isSet(description)) {
        options.description = parser.value(description);
        // Unlike the hardware identifier, an empty description is accepted.
        if (hasLineBreakOrControl(options.description)) {
            result.error = QStringLiteral("--description wants a single-line text");
            return result;
        }
    }
    if (parser.isSet(replyDelay)) {
        bool ok = false;
        // toInt wants a plain base-10 integer, so "40ms" fails.
        options.replyDelayMs = parser.value(replyDelay).toInt(&ok);
        if (!ok || options.replyDelayMs < 0 || options.replyDelayMs > 60000) {
            result.error = QStringLiteral("--reply-delay wants milliseconds from 0 to 60000");
            return result;
        }
    }
    if (parser.isSet(batteryNominal)) {
        bool ok = false;
        options.model.batteryNominal = parser.value(batteryNominal).toDouble(&ok);
        if (!ok || !std::isfinite(options.model.batteryNominal) || options.model.batteryNominal < 1
            || options.model.batteryNominal > 480) {
            result.error = QStringLiteral("--battery-nominal wants volts from 1 to 480");
            return result;
        }
    }
    if (parser.isSet(speed)) {
        bool ok = false;
        options.model.batterySpeed = parser.value(speed).toDouble(&ok);
        // Fractions below 1 are allowed, e.g. 0.5 runs the battery at half speed.
        if (!ok || !std::isfinite(options.model.batterySpeed) || options.model.batterySpeed <= 0
            || options.model.batterySpeed > 1000) {
            result.error = QStringLiteral("--speed wants a factor above 0, up to 1000");
            return result;
        }
    }
    // Set only by presence; the flag takes no value.
    options.model.megatec = parser.isSet(megatec);
    // options is filled only here, after every check has passed.
    result.options = options;
    return result;
}

} // namespace upsim
