// BriskoBindings over a scripted line: the fuzz targets link this instead of the real bindings, so SerialPort runs
// unchanged on bytes that come from the fuzzer. Reads come from SerialPort's worker thread, hence the lock.
#include "scripted_line.h"

#include "core/data/services/brisko/brisko_bindings.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

std::mutex lineLock;
QList<ScriptedLine::Step> script;

} // namespace

namespace ScriptedLine {

void load(QList<Step> steps)
{
    const std::lock_guard guard(lineLock);
    script = std::move(steps);
}

bool exhausted()
{
    const std::lock_guard guard(lineLock);
    return script.isEmpty();
}

} // namespace ScriptedLine

BriskoBindings::BriskoBindings() = default;

BriskoBindings::BriskoBindings(QString path) : m_path(std::move(path)) {}

BriskoBindings::~BriskoBindings() = default;

QString BriskoBindings::libraryFileName()
{
    return QStringLiteral("scripted");
}

int BriskoBindings::listPorts()
{
    return 0;
}

void BriskoBindings::getPortInfo(int, UserPortInfo *) {}

int64_t BriskoBindings::openPort(const char *, int, uint32_t, uint32_t)
{
    return 1;
}

void BriskoBindings::closePort(int64_t) {}

int64_t BriskoBindings::readPort(int64_t, uint8_t *buffer, size_t size)
{
    const std::lock_guard guard(lineLock);
    if (script.isEmpty()) {
        return 0;
    }
    ScriptedLine::Step &step = script.first();
    switch (step.kind) {
    case ScriptedLine::Step::Kind::silence: script.removeFirst(); return 0;
    case ScriptedLine::Step::Kind::failure: script.removeFirst(); return -1;
    case ScriptedLine::Step::Kind::bytes: break;
    }
    const auto count = std::min(static_cast<size_t>(step.data.size()), size);
    std::memcpy(buffer, step.data.constData(), count);
    step.data.remove(0, static_cast<qsizetype>(count));
    if (step.data.isEmpty()) {
        script.removeFirst();
    }
    return static_cast<int64_t>(count);
}

int64_t BriskoBindings::writePort(int64_t, const uint8_t *, size_t size, int8_t)
{
    return static_cast<int64_t>(size);
}

void BriskoBindings::flush(int64_t) {}
