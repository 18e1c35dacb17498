// The reply framing of the serial link: SerialPort over a line whose reads the fuzzer cuts. The input is a list of
// steps, each a control byte then its bytes: 0xFF a failed read, 0xFE a silent read, anything else a read of
// ((c & 0x7F) + 1) × (c & 0x80 ? 16 : 1) bytes taken from the input. Whatever the cuts, silences and failures,
// the replies are the received bytes split at each CR, in order, as long as no line outgrows the noise limit;
// with longer lines, every reply is still a CR-free piece of the stream, in order, and bounded in size.
#include "fuzz_support.h"
#include "scripted_line.h"

#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/serial/serial_port.h"
#include "core/models/errors.h"

#include "support/finish.h"

#include <memory>

namespace {

// More steps than this would only make an input slower, not different: the rest of it becomes one last read.
constexpr qsizetype kMaxSteps = 256;
// What one read of SerialPort can bring: the size of its receive buffer.
constexpr qsizetype kReadSize = 1024;

struct Script {
    QList<ScriptedLine::Step> steps;
    QByteArray stream; // every byte that arrives, in order
};

Script readScript(const QByteArray &input)
{
    Script script;
    qsizetype at = 0;
    while (at < input.size()) {
        const auto control = static_cast<uint8_t>(input.at(at++));
        if (control == 0xFF) {
            script.steps.append({ScriptedLine::Step::Kind::failure, {}});
            continue;
        }
        if (control == 0xFE) {
            script.steps.append({ScriptedLine::Step::Kind::silence, {}});
            continue;
        }
        qsizetype length = ((control & 0x7F) + 1) * ((control & 0x80) ? 16 : 1);
        if (script.steps.size() + 1 >= kMaxSteps) {
            length = input.size() - at;
        }
        const QByteArray chunk = input.mid(at, length);
        at += chunk.size();
        if (chunk.isEmpty()) {
            break;
        }
        script.steps.append({ScriptedLine::Step::Kind::bytes, chunk});
        script.stream += chunk;
    }
    return script;
}

struct Outcome {
    QStringList replies;
    int noiseErrors = 0;
};

Outcome readAll(const Script &script)
{
    ScriptedLine::load(script.steps);
    SerialPort port(std::make_shared<BriskoBindings>(), QStringLiteral("scripted"));
    Outcome outcome;
    // Each call returns a reply or ends in an error that consumed at least one step: this bound is never reached
    // by a port that makes progress.
    const qsizetype calls = script.steps.size() + script.stream.count('\r') + 2;
    for (qsizetype i = 0; i < calls; ++i) {
        try {
            outcome.replies.append(finish(port.readReply()));
        } catch (const TimeoutError &) {
            // A failed read: what was received before it stays pending.
        } catch (const IoError &) {
            ++outcome.noiseErrors;
        } catch (const StateError &) {
            if (ScriptedLine::exhausted()) {
                return outcome;
            }
        }
    }
    FuzzSupport::expect(ScriptedLine::exhausted(), "the port stops reading while bytes are still arriving");
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Script script = readScript(FuzzSupport::bytes(data, size));
    const Outcome outcome = readAll(script);

    const QList<QByteArray> segments = script.stream.split('\r');
    bool withinLimit = true;
    for (const QByteArray &segment : segments) {
        withinLimit = withinLimit && segment.size() <= SerialPort::kMaxPending;
    }

    if (withinLimit) {
        // The last segment has no CR yet: it is still pending, not a reply.
        QStringList expected;
        for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
            expected.append(QString::fromLatin1(segments.at(i)));
        }
        FuzzSupport::expect(outcome.noiseErrors == 0, "a line within the limit is dropped as noise");
        FuzzSupport::expectEqual(outcome.replies.join(QLatin1Char('|')), expected.join(QLatin1Char('|')),
                                 "the replies differ from the bytes split at each CR");
        FuzzSupport::expect(outcome.replies == expected, "the replies differ from the bytes split at each CR");
        return 0;
    }

    qsizetype from = 0;
    for (const QString &reply : outcome.replies) {
        FuzzSupport::expect(!reply.contains(QLatin1Char('\r')), "a reply holds a CR");
        FuzzSupport::expect(reply.size() < SerialPort::kMaxPending + kReadSize, "a reply outgrows the pending bound");
        const qsizetype at = script.stream.indexOf(reply.toLatin1() + '\r', from);
        FuzzSupport::expect(at >= 0, "a reply is not a line of the stream, in order");
        from = at + reply.size() + 1;
    }
    return 0;
}
