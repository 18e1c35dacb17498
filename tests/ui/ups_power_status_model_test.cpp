/*
 * Checks the power-source indicator: each reading picks a state name and tooltip, and the state
 * follows the connection. PowerRig wires the model to a status fake, a connection fake and a
 * battery fake, and drains once so the queued first connection state arrives. The table test
 * builds a fresh rig for each case. The second test walks one model through connecting, readings,
 * an empty reading, a disconnect and a reconnect, and counts its changed signals.
 */
#include "support/link_fakes.h"

#include "core/automation/automation_fakes.h"
#include "core/ui/indicators/ups_power_status_model.h"

#include <gtest/gtest.h>

namespace {

struct PowerRig {
    std::shared_ptr<FakeStatus> status = std::make_shared<FakeStatus>();
    std::shared_ptr<FakeConnectionService> connection;
    std::shared_ptr<FakeBattery> battery = std::make_shared<FakeBattery>();
    std::unique_ptr<UpsPowerStatusModel> model;

    explicit PowerRig(bool connected) : connection(std::make_shared<FakeConnectionService>(connected))
    {
        model = std::make_unique<UpsPowerStatusModel>(status, connection, battery);
        drain();
    }
};

} // namespace

TEST(UpsPowerStatusModel, EachReadingPicksTheStateAndTheTooltip)
{
    struct Case {
        const char *what;
        int flags;
        double input;
        std::optional<double> charge;
        const char *state;
        const char *message;
    };
    // Precedence as tabled: the failure bit beats grid failure. Grid failure, the test bit or zero
    // input voltage mean batteryMode. Otherwise the UPS is charging unless the rounded charge is
    // 100. So 99.4 shows 99 and charging, 99.5 shows 100 and full, 31.5 shows 32, and a missing
    // estimate counts as full.
    const Case cases[] = {
        {"a UPS failure outranks battery operation", StatusModel::kFailureBit | StatusModel::kGridFailureBit, 220,
         80.0, "failure", "Falha na bateria."},
        {"grid failure", StatusModel::kGridFailureBit, 220, 80.0, "batteryMode",
         "O UPS está atuando pela bateria e ela está em 80%."},
        {"a battery test runs on the battery", StatusModel::kTestBit, 220, 64.4, "batteryMode",
         "O UPS está atuando pela bateria e ela está em 64%."},
        {"no input voltage", 0, 0, 31.5, "batteryMode", "O UPS está atuando pela bateria e ela está em 32%."},
        {"charging, rounded down to 99", 0, 220, 99.4, "connectedAndCharging",
         "O UPS está atuando pela rede elétrica e a bateria está em 99% e carregando."},
        {"rounded up to 100", 0, 220, 99.5, "connectedAndFullyRecharged",
         "O UPS está atuando pela rede elétrica e a bateria está 100% carregada."},
        {"no estimate counts as full", 0, 220, std::nullopt, "connectedAndFullyRecharged",
         "O UPS está atuando pela rede elétrica e a bateria está 100% carregada."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig per case, so no earlier state or change can carry over.
        PowerRig rig(true);
        rig.battery->charge = c.charge;
        // Only the flags and the input voltage vary between cases.
        rig.status->publish(reading(c.flags, 30, 30, c.input));

        EXPECT_EQ(rig.model->stateName(), QString::fromUtf8(c.state));
        EXPECT_EQ(rig.model->tooltipTitle(), QStringLiteral("Fonte de Energia"));
        EXPECT_EQ(rig.model->tooltipMessage(), QString::fromUtf8(c.message));
    }
}

TEST(UpsPowerStatusModel, FollowsTheConnectionFromCreationOn)
{
    PowerRig offline(false);
    EXPECT_EQ(offline.model->status(), UpsPowerStatus::disconnected);
    EXPECT_EQ(offline.model->tooltipTitle(), QStringLiteral("UPS não conectado"));
    EXPECT_EQ(offline.model->tooltipMessage(),
              QStringLiteral("Sem dados da alimentação do UPS, conecte-o ao software."));
    EXPECT_EQ(offline.model->iconAsset(), QStringLiteral("assets/icons/ups_power_status_not_connected.svg"));
    // An empty reading while disconnected leaves the state disconnected.
    offline.status->publish(std::nullopt);
    EXPECT_EQ(offline.model->status(), UpsPowerStatus::disconnected);

    PowerRig rig(true);
    // Connected with no reading yet: loading, a battery value of 100 and an empty tooltip message.
    EXPECT_EQ(rig.model->status(), UpsPowerStatus::loading);
    EXPECT_EQ(rig.model->batteryValue(), 100);
    EXPECT_EQ(rig.model->tooltipMessage(), QString());

    int changes = 0;
    // Counts changed signals from here on, so the two identical battery-mode readings below must
    // give exactly one.
    QObject::connect(rig.model.get(), &UpsPowerStatusModel::changed, [&changes] { ++changes; });
    rig.battery->charge = 80;
    rig.status->publish(reading(StatusModel::kGridFailureBit));
    EXPECT_EQ(rig.model->status(), UpsPowerStatus::batteryMode);
    EXPECT_EQ(rig.model->batteryValue(), 80);
    rig.status->publish(reading(StatusModel::kGridFailureBit));
    EXPECT_EQ(changes, 1) << "the same state again is no change";

    // A failed exchange re-publishes an empty reading while the link is still up.
    rig.status->publish(std::nullopt);
    EXPECT_EQ(rig.model->status(), UpsPowerStatus::loading);

    rig.status->publish(reading());
    rig.connection->set(false);
    EXPECT_EQ(rig.model->status(), UpsPowerStatus::disconnected);
    EXPECT_EQ(rig.model->tooltipTitle(), QStringLiteral("UPS não conectado"));

    // Back on line, the indicator waits for the next reading.
    rig.connection->set(true);
    // Reconnecting alone keeps the state disconnected until a reading arrives.
    EXPECT_EQ(rig.model->status(), UpsPowerStatus::disconnected);
    rig.status->publish(reading());
    EXPECT_EQ(rig.model->status(), UpsPowerStatus::connectedAndCharging);

    // Once gone, the holder hears nothing more from the services it listened to.
    rig.model.reset();
    // No expectation follows; the test passes if these run without reaching the destroyed model.
    rig.status->publish(reading(StatusModel::kFailureBit));
    rig.connection->set(false);
}
