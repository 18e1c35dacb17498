// One status exchange with a simulated UPS over the real port library and a pseudo-terminal. The line itself
// costs 30 ms ("Q1" + CR, one byte every 10 ms); the reply comes at once (--reply-delay 0), so what is above
// 30 ms is ours: worker hand-offs, reads, framing.
#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/serial/serial_service_impl.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

static void BM_StatusExchange(benchmark::State &state)
{
    QTemporaryDir ports;
    qputenv("BRISKO_VIRTUAL_PORTS", ports.path().toLocal8Bit());
    QProcess upsim;
    upsim.start(QStringLiteral(UPSIM_BINARY), {"--ports", ports.path(), "--name", "bench", "--reply-delay", "0"});
    upsim.waitForStarted();
    QElapsedTimer ready;
    ready.start();
    QByteArray out;
    while (!out.contains('\n') && ready.elapsed() < 20000) {
        upsim.waitForReadyRead(500);
        out += upsim.readAllStandardOutput();
    }
    auto link = QCoro::waitFor(SerialServiceImpl::find(std::make_shared<BriskoBindings>()));
    if (!link) {
        state.SkipWithError("no simulated UPS found");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(link->sendAndRead(QStringLiteral("Q1"))));
    }
    link->dispose();
    upsim.terminate();
    upsim.waitForFinished();
}
BENCHMARK(BM_StatusExchange)->Unit(benchmark::kMillisecond)->UseRealTime();
