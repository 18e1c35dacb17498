// The work done for every reading, once a second all day: parse the reply, classify it, move the charge estimate.
#include "core/data/services/battery_charge/battery_charge_service_impl.h"
#include "core/data/services/brisko/brisko_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/models/severity.h"
#include "core/platform/manual_clock.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

// A status service with no latest reading and a no-op close, so the benchmark feeds readings only
// through the loop.
class IdleStatus final : public GetStatusService
{
public:
    [[nodiscard]] std::optional<StatusModel> latestStatus() const override { return std::nullopt; }
    void close() override {}
};

// A specs service that always returns `SpecsModel{12}` without waiting on any device.
class TwelveVolts final : public GetSpecsService
{
public:
    QCoro::Task<std::optional<SpecsModel>> call() override { co_return SpecsModel{12}; }
};

const QString kReply = QStringLiteral("(000.0 @@@.@ 220.0 045 00.0 12.3 31.0 10000000");

} // namespace

static void BM_ReadingPipeline(benchmark::State &state)
{
    // A fixed manual clock in UTC. It is never advanced here, so every reading reaches the
    // estimator at the same instant.
    auto clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc()));
    BatteryChargeServiceImpl estimator(std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>()),
                                       std::make_shared<IdleStatus>(), std::make_shared<TwelveVolts>(), clock);
    for (auto _ : state) {
        StatusModel status = StatusModel::parse(kReply);
        // The returned step is kept only so the call is not discarded. The charge read back
        // through `value` is what gets classified.
        auto step = estimator.handleReading(status);
        status.batteryCharge = estimator.value();
        benchmark::DoNotOptimize(StatusSeverity::fromStatusModel(status));
    }
}
BENCHMARK(BM_ReadingPipeline);
