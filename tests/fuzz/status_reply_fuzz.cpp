// The status and rating replies, as the link hands them over (one character per received byte, CR removed).
// Any text: neither parser may fail. A reply that passes the status form goes on as the poll publishes it, so its
// reading must also take every severity and the power source, the first things each subscriber derives from it.
#include "fuzz_support.h"

#include "core/data/services/brisko/ups_commands.h"
#include "core/models/severity.h"
#include "core/models/status_model.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = QString::fromLatin1(FuzzSupport::bytes(data, size));

    const StatusModel status = StatusModel::parse(reply);
    (void)status.powerSource();
    if (UpsCommands::statusForm().match(reply).hasMatch()) {
        FuzzSupport::expect(status.status >= 0 && status.status <= 0xFF, "the status bits are not eight bits");
        FuzzSupport::expect(status.power >= 0 && status.power <= 999, "the load is not its three digits");
        FuzzSupport::expect(!status.id && !status.batteryCharge && !status.createdAt, "a live reading has a row's fields");
        for (const double charge : {0.0, 15.0, 49.6, 100.0}) {
            const StatusSeverity severity = StatusSeverity::fromStatusModel(status.copyWith(charge));
            FuzzSupport::expect(severity.gridFailure.value == status.gridFailure(), "grid failure severity lost its bit");
            (void)SeverityUtils::powerSource(status.isTestInProgress(), status.gridFailure(), status.inputVoltage);
        }
    }

    if (const std::optional<SpecsModel> specs = SpecsModel::parse(reply)) {
        FuzzSupport::expect(specs->batteryVoltage >= 0 && std::isfinite(specs->batteryVoltage),
                            "a rating with a battery voltage that is not a number");
    }
    return 0;
}
