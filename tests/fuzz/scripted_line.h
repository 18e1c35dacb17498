#pragma once

#include <QByteArray>
#include <QList>

/**
 * The serial line as the fuzz targets play it: this replaces the port library under SerialPort
 * (scripted_brisko_bindings.cpp defines BriskoBindings over it), so that every read returns the next scripted step.
 */
namespace ScriptedLine {

/** One answer of `read_port`. */
struct Step {
    enum class Kind { bytes, silence, failure };
    Kind kind = Kind::bytes;
    QByteArray data; // for `bytes`: what arrives; more than one read takes stays for the next read, as on a tty
};

/** Replaces the script. A read past its end is a silent line (0 bytes). */
void load(QList<Step> steps);
/** Whether every step has been read. */
[[nodiscard]] bool exhausted();

} // namespace ScriptedLine
