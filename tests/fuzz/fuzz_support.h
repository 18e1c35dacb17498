#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

/**
 * What every fuzz target shares: the application object, a quiet log and a way to report a broken promise. The
 * targets define only LLVMFuzzerTestOneInput; LLVMFuzzerInitialize is defined here, once for all of them.
 */
namespace FuzzSupport {

/** Ends the run as a crash, so that libFuzzer keeps the input, when `condition` does not hold. */
void expect(bool condition, const char *what);
/** The same, with the texts that differ. */
void expectEqual(const QString &actual, const QString &expected, const char *what);

/** The input as a QByteArray (a deep copy: the fuzzer's buffer is only lent). */
[[nodiscard]] QByteArray bytes(const uint8_t *data, size_t size);

} // namespace FuzzSupport
