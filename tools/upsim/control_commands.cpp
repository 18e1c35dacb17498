/*
 * Turns one line of scenario control text into a ControlCommand. The first word selects an entry
 * in a fixed verb table, and that entry's argument kind decides how the rest of the line is
 * checked and where it is stored: flag, number or bytes. A refusal comes back as a ControlParse
 * with no command and a readable reason. decodeEscapes converts backslash escapes to bytes for the
 * raw verb. controlCommandsHelp gives the user-facing list of the same verbs and ranges.
 */
#include "control_commands.h"

#include <cmath>

namespace upsim {

namespace {

// One table row per verb. minimum and maximum matter only for real and whole arguments; other
// kinds leave them at zero.
struct VerbInfo
{
    const char *name;
    ControlVerb verb;
    enum Argument { none, onOff, real, whole, text, escaped } argument;
    double minimum = 0;
    double maximum = 0;
};

// The status reply has room for three digits before the point, hence the upper bounds.
constexpr VerbInfo kVerbs[] = {
    {"grid", ControlVerb::grid, VerbInfo::onOff},
    {"input", ControlVerb::input, VerbInfo::real, 0, 999.9},
    {"frequency", ControlVerb::frequency, VerbInfo::real, 0, 999.9},
    {"load", ControlVerb::load, VerbInfo::whole, 0, 999},
    {"temperature", ControlVerb::temperature, VerbInfo::real, 0, 999.9},
    {"battery", ControlVerb::battery, VerbInfo::real, 0, 999.9},
    {"fail", ControlVerb::fail, VerbInfo::onOff},
    {"stabilizer", ControlVerb::stabilizer, VerbInfo::onOff},
    {"silent", ControlVerb::silent, VerbInfo::onOff},
    {"garbage", ControlVerb::garbage, VerbInfo::text},
    {"raw", ControlVerb::raw, VerbInfo::escaped},
    {"chunked", ControlVerb::chunked, VerbInfo::onOff},
    {"identity", ControlVerb::identity, VerbInfo::text},
    {"fault-voltage", ControlVerb::faultVoltage, VerbInfo::onOff},
    {"disconnect", ControlVerb::disconnect, VerbInfo::none},
    {"connect", ControlVerb::connect, VerbInfo::none},
    {"status", ControlVerb::status, VerbInfo::none},
    {"quit", ControlVerb::quit, VerbInfo::none},
};

// Refusals carry no command, only the reason.
ControlParse refuse(const QString &why)
{
    return ControlParse{std::nullopt, why};
}

// Returns -1 for anything but 0-9, a-f or A-F, so a bad \x digit can be caught by sign.
int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9') {
        return c.unicode() - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

} // namespace

ControlParse parseControlCommand(QStringView line)
{
    // Text arguments keep their inner and trailing spaces (fixed-width identities have them); only line ends go.
    while (!line.isEmpty() && line.front().isSpace()) {
        line = line.mid(1);
    }
    // Only CR and LF are stripped from the end; trailing spaces stay part of text arguments.
    while (!line.isEmpty() && (line.back() == u'\r' || line.back() == u'\n')) {
        line.chop(1);
    }
    // The verb ends at the first whitespace character. The argument starts one character after it,
    // so "identity  X" gives the argument " X" with its leading space.
    qsizetype space = 0;
    while (space < line.size() && !line[space].isSpace()) {
        ++space;
    }
    const QStringView name = line.left(space);
    const QStringView argument = space < line.size() ? line.mid(space + 1) : QStringView();

    const VerbInfo *info = nullptr;
    // The whole table is scanned. A word matching no entry is refused as unknown, and so is an
    // empty line.
    for (const VerbInfo &candidate : kVerbs) {
        if (name == QLatin1String(candidate.name)) {
            info = &candidate;
        }
    }
    if (!info) {
        return refuse(QStringLiteral("unknown command '%1' (see upsim --help)").arg(name));
    }

    ControlCommand command;
    command.verb = info->verb;
    const QString verb = QLatin1String(info->name);
    switch (info->argument) {
    case VerbInfo::none:
        // Verbs without an argument still accept trailing whitespace.
        if (!argument.trimmed().isEmpty()) {
            return refuse(QStringLiteral("%1 takes no argument").arg(verb));
        }
        break;
    case VerbInfo::onOff: {
        // Only lowercase "on" and "off" are accepted, surrounding spaces aside.
        const QStringView value = argument.trimmed();
        if (value != u"on" && value != u"off") {
            return refuse(QStringLiteral("%1 wants on or off").arg(verb));
        }
        command.flag = value == u"on";
        break;
    }
    case VerbInfo::real:
    case VerbInfo::whole: {
        bool ok = false;
        const QString value = argument.trimmed().toString();
        double number = 0;
        // Whole arguments go through toInt, so "load 12.5" is refused. Real arguments reject "inf"
        // and "nan" through isfinite. Any value outside the row's range is refused; for example,
        // "load 1000" exceeds 999.
        if (info->argument == VerbInfo::whole) {
            number = value.toInt(&ok);
        } else {
            number = value.toDouble(&ok);
            ok = ok && std::isfinite(number);
        }
        if (!ok || number < info->minimum || number > info->maximum) {
            return refuse(QStringLiteral("%1 wants a %2 from %3 to %4")
                              .arg(verb, info->argument == VerbInfo::whole ? QStringLiteral("whole number")
                                                                           : QStringLiteral("number"))
                              .arg(info->minimum)
                              .arg(info->maximum));
        }
        command.number = number;
        break;
    }
    case VerbInfo::text:
        // Text is taken verbatim as UTF-8, inner and trailing spaces included, but it may not be
        // empty.
        if (argument.isEmpty()) {
            return refuse(QStringLiteral("%1 wants a text").arg(verb));
        }
        command.bytes = argument.toUtf8();
        break;
    case VerbInfo::escaped: {
        if (argument.isEmpty()) {
            return refuse(QStringLiteral("%1 wants a text").arg(verb));
        }
        QString why;
        const auto bytes = decodeEscapes(argument, &why);
        if (!bytes) {
            return refuse(QStringLiteral("%1: %2").arg(verb, why));
        }
        command.bytes = *bytes;
        break;
    }
    }
    return ControlParse{command, {}};
}

std::optional<QByteArray> decodeEscapes(QStringView text, QString *error)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            // Copies a whole run of characters up to the next backslash at once. Setting i to
            // end-1 lets the loop's ++i land on that backslash.
            qsizetype end = i;
            while (end < text.size() && text[end] != u'\\') {
                ++end;
            }
            bytes += text.mid(i, end - i).toUtf8();
            i = end - 1;
            continue;
        }
        // A backslash as the last character has nothing to escape and is refused.
        if (i + 1 >= text.size()) {
            *error = QStringLiteral("a lone \\ at the end");
            return std::nullopt;
        }
        const QChar kind = text[++i];
        if (kind == u'r') {
            bytes += '\r';
        } else if (kind == u'n') {
            bytes += '\n';
        } else if (kind == u't') {
            bytes += '\t';
        } else if (kind == u'\\') {
            bytes += '\\';
        } else if (kind == u'x') {
            // \x needs exactly the next two characters to be hex digits. "\x0d" gives byte 13;
            // "\x7" at the end of the text is refused.
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                *error = QStringLiteral("\\x wants two hex digits");
                return std::nullopt;
            }
            bytes += static_cast<char>(high * 16 + low);
            // Skips both digits; the loop's ++i then moves past the second one.
            i += 2;
        } else {
            *error = QStringLiteral("unknown escape \\%1").arg(kind);
            return std::nullopt;
        }
    }
    return bytes;
}

// The ranges listed here match the table's bounds, and every verb in the table has a line.
QString controlCommandsHelp()
{
    return QStringLiteral(
        "Scenario commands (one per line, on standard input or through --control):\n"
        "  grid off|on            grid failure / grid back (input voltage and frequency read 0 without grid)\n"
        "  input <V>              input voltage while the grid is present (0-999.9)\n"
        "  frequency <Hz>         input frequency while the grid is present (0-999.9)\n"
        "  load <percent>         load, whole percent (0-999); drains the battery faster when higher\n"
        "  temperature <C>        temperature (0-999.9)\n"
        "  battery <V>            battery voltage as reported, for the whole pack (0-999.9)\n"
        "  fail on|off            UPS failure (bit 4)\n"
        "  stabilizer on|off      voltage stabilizer acting (bit 5)\n"
        "  silent on|off          on: ignore every request and answer nothing, like a dead unit\n"
        "  garbage <text>         send <text> on the line without a CR\n"
        "  raw <text>             send bytes with escapes \\r \\n \\t \\\\ \\xNN (two replies in one write…)\n"
        "  chunked on|off         write each reply in two parts, 300 ms apart\n"
        "  identity <text>        reply to \"I\" with <text>\n"
        "  fault-voltage on|off   off: the fault voltage field reads @@@.@\n"
        "  disconnect             withdraw the port descriptor and close the pty, as if unplugged\n"
        "  connect                open a new pty, publish it and print \"ready <port>\" again\n"
        "  status                 one line: the state as key=value pairs, ending with q1=<status reply>\n"
        "  quit                   withdraw the descriptor and end\n"
        "Each command is answered with one line: ok, error: <why>, or the state for status.\n"
        "On the control socket the answer goes back to the client; for standard input it goes to the log.\n");
}

} // namespace upsim
