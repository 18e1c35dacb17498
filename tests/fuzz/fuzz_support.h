#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

/** What every fuzz target shares: the application object, a quiet log and a way to report a broken promise. */
namespace FuzzSupport {

/**
 * Makes the QCoreApplication (event loops of the link's reads need one) and silences the log: the code under test
 * logs what it refuses, and at thousands of inputs a second that would be all the run does.
 */
void initialize(int *argc, char ***argv);

/** Ends the run as a crash, so that libFuzzer keeps the input, when `condition` does not hold. */
void expect(bool condition, const char *what);
/** The same, with the texts that differ. */
void expectEqual(const QString &actual, const QString &expected, const char *what);

/** The input as a QByteArray (a deep copy: the fuzzer's buffer is only lent). */
[[nodiscard]] QByteArray bytes(const uint8_t *data, size_t size);

} // namespace FuzzSupport
