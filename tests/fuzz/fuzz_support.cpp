#include "fuzz_support.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

namespace FuzzSupport {

void expect(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void expectEqual(const QString &actual, const QString &expected, const char *what)
{
    if (actual != expected) {
        std::fprintf(stderr, "broken: %s\n  actual:   %s\n  expected: %s\n", what, qPrintable(actual),
                     qPrintable(expected));
        std::abort();
    }
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

} // namespace FuzzSupport

// libFuzzer calls this once before the first input. It makes the QCoreApplication (event loops of the link's reads
// need one) and silences the log: the code under test logs what it refuses, and at thousands of inputs a second that
// would be all the run does. It lives beside the helpers every target calls, so every target links it.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quietMessages);
    if (!QCoreApplication::instance()) {
        // Never destroyed: libFuzzer leaves through exit(), and the application must outlive every input.
        new QCoreApplication(*argc, *argv);
    }
    return 0;
}
