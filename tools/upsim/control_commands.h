#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace upsim {

/** What a scenario line asks for. */
enum class ControlVerb {
    grid,
    input,
    frequency,
    load,
    temperature,
    battery,
    fail,
    stabilizer,
    silent,
    garbage,
    raw,
    chunked,
    identity,
    faultVoltage,
    disconnect,
    connect,
    status,
    quit,
};

/** One parsed scenario line: the verb and the one argument it takes, if any. */
struct ControlCommand
{
    ControlVerb verb = ControlVerb::status;
    bool flag = false;  ///< on|off verbs
    double number = 0;  ///< numeric verbs (load is a whole number)
    QByteArray bytes;   ///< garbage, raw (escapes decoded) and identity
};

/** A parsed line, or why it was refused. */
struct ControlParse
{
    std::optional<ControlCommand> command;
    QString error;
};

/** Parses one scenario line. Leading blanks and the line end are ignored; a text argument is kept as given. */
[[nodiscard]] ControlParse parseControlCommand(QStringView line);

/**
 * Decodes the escapes of a `raw` argument: \r \n \t \\ and \xNN (two hex digits). Other characters are taken as
 * UTF-8. Nothing, with `error` set, when an escape is malformed.
 */
[[nodiscard]] std::optional<QByteArray> decodeEscapes(QStringView text, QString *error);

/** The scenario commands, one per line, for --help. */
[[nodiscard]] QString controlCommandsHelp();

} // namespace upsim
