/*
 * Checks the beeper toggle button wired to a connection fake and the event mediator. The button is
 * hidden while no UPS is connected and loading until a reading shows the beeper. After a click it
 * is disabled until a reading shows the beeper flipped, or until a set number of readings show no
 * change. BeepRig builds the parts and calls drain after construction and after each click. The
 * commands the UPS received are read back from the rig.
 */
#include "support/link_fakes.h"

#include "core/automation/mediator_rig.h"
#include "core/ui/indicators/beep_button_model.h"

#include <gtest/gtest.h>

namespace {

/** The button over the real event mediator, with a UPS that writes down the commands it is sent. */
struct BeepRig {
    MediatorRig mediator;
    std::shared_ptr<FakeConnectionService> connection;
    std::unique_ptr<BeepButtonModel> button;

    // The status's stored reading is cleared before start, so the button begins with no reading.
    explicit BeepRig(bool connected) : connection(std::make_shared<FakeConnectionService>(connected))
    {
        mediator.status->latest.reset();
        mediator.start();
        button = std::make_unique<BeepButtonModel>(connection, mediator.status, mediator.mediator, mediator.brisko);
        // FakeConnectionService sends its first state through a queued call, so the button sees it
        // only after this drain.
        drain();
    }

    void click()
    {
        button->toggle();
        drain();
    }
    // Readings take effect without a drain; the checks that follow rely on that.
    void show(int flags) { mediator.status->publish(reading(flags)); }
    [[nodiscard]] QStringList sent() const { return mediator.brisko->sent; }
};

// A reading with this bit shows the beeper silenced; flags of 0 show it sounding.
constexpr int kSilenced = StatusModel::kBeeperDisabledBit;

} // namespace

TEST(BeepButtonModel, HiddenWithoutUpsAndLoadingUntilTheFirstReading)
{
    BeepRig rig(false);
    EXPECT_FALSE(rig.button->visible());
    // A click while hidden must send nothing; the check of sent() below covers it.
    rig.click();

    rig.connection->set(true);
    EXPECT_TRUE(rig.button->visible());
    EXPECT_TRUE(rig.button->loading());
    EXPECT_FALSE(rig.button->enabled());
    EXPECT_EQ(rig.button->iconAsset(), QStringLiteral("assets/icons/beep_loading.svg"));
    rig.click();
    // An empty reading leaves the button loading.
    rig.mediator.status->publish(std::nullopt);
    EXPECT_TRUE(rig.button->loading()) << "an empty reading tells nothing about the beeper";

    rig.show(kSilenced);
    EXPECT_FALSE(rig.button->loading());
    EXPECT_TRUE(rig.button->silenced());
    EXPECT_TRUE(rig.button->enabled());
    EXPECT_EQ(rig.button->tooltipTitle(), QStringLiteral("Bipe Desativado"));
    EXPECT_EQ(rig.button->tooltipMessage(), QStringLiteral("Clique no ícone para ativar o bipe."));
    EXPECT_EQ(rig.button->iconAsset(), QStringLiteral("assets/icons/beep_disabled.svg"));
    EXPECT_TRUE(rig.sent().isEmpty()) << "no click counts while hidden or loading";

    // A UPS found again may be another one: its beeper is read afresh.
    rig.connection->set(false);
    EXPECT_FALSE(rig.button->visible());
    rig.connection->set(true);
    EXPECT_TRUE(rig.button->loading());
}

TEST(BeepButtonModel, OneClickSendsOneToggleAndWaitsForTheReadingThatShowsIt)
{
    BeepRig rig(true);
    rig.show(0);
    EXPECT_EQ(rig.button->tooltipTitle(), QStringLiteral("Bipe Ativado"));
    EXPECT_EQ(rig.button->tooltipMessage(), QStringLiteral("Clique no ícone para desativar o bipe."));
    EXPECT_EQ(rig.button->iconAsset(), QStringLiteral("assets/icons/beep_enabled.svg"));

    rig.click();
    // Each toggle is sent as "Q", whichever way it goes; only the event text names the new state.
    EXPECT_EQ(rig.sent(), QStringList{"Q"});
    EXPECT_EQ(rig.mediator.events->texts(), QStringList{"Bipe | Desativo"}) << "recorded through the mediator";
    EXPECT_FALSE(rig.button->enabled());
    rig.click();
    EXPECT_EQ(rig.sent(), QStringList{"Q"}) << "the second click finds the button disabled";

    // A reading polled before the UPS acted still shows the old state.
    rig.show(0);
    EXPECT_FALSE(rig.button->enabled());
    EXPECT_FALSE(rig.button->silenced());

    rig.show(kSilenced);
    EXPECT_TRUE(rig.button->enabled());
    EXPECT_TRUE(rig.button->silenced());
    rig.click();
    EXPECT_EQ(rig.sent(), (QStringList{"Q", "Q"}));
    EXPECT_EQ(rig.mediator.events->texts(), (QStringList{"Bipe | Desativo", "Bipe | Ativo"}));
}

TEST(BeepButtonModel, ALostToggleDoesNotKeepTheButtonDisabled)
{
    BeepRig rig(true);
    rig.show(0);
    rig.click();
    // The loop runs kConfirmationReadings − 1 times. For example, with 3, two unchanged readings
    // keep the button disabled and the third re-enables it.
    for (int i = 1; i < BeepButtonModel::kConfirmationReadings; ++i)
        rig.show(0);
    EXPECT_FALSE(rig.button->enabled());
    rig.show(0);
    EXPECT_TRUE(rig.button->enabled()) << "given up after the readings kept showing the old state";

    // Losing the UPS drops a pending toggle too.
    rig.click();
    // The reconnect drops the pending toggle, so the next sounding reading leaves the button
    // enabled and the click sends a third "Q".
    rig.connection->set(false);
    rig.connection->set(true);
    rig.show(0);
    EXPECT_TRUE(rig.button->enabled());
    rig.click();
    EXPECT_EQ(rig.sent(), (QStringList{"Q", "Q", "Q"}));
}
