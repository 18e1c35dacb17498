// The live screens' state holders against stand-ins for the UPS link: the dashboard, the block diagram and the
// running-event list.
#include "block_monitoring/block_monitoring_bloc.h"
#include "running_event/running_event_model.h"
#include "ups_status_monitoring/ups_status_monitoring_bloc.h"

#include "core/data/services/export_data/export_data_notification_type.h"
#include "core/data/services/run_event/test_events.h"

#include "support/link_fakes.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Five passes let work that was posted while a holder was being built run before the test
// publishes anything, including work posted by an earlier pass. The count is fixed; it does not
// wait until the loop is idle.
void drain()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Builds one status frame with fixed electrical values and the given status bits. For example,
// reading(StatusModel::kGridFailureBit) gives inputVoltage 0, while reading(0) gives the default
// 220.
StatusModel reading(int flags, double input = 220)
{
    StatusModel s;
    // The & binds tighter than ?:, so the grid-failure bit is tested first. A frame that reports a
    // grid failure never carries a grid voltage.
    s.inputVoltage = flags & StatusModel::kGridFailureBit ? 0 : input;
    s.outputVoltage = 219.6;
    s.power = 30;
    s.frequency = 60;
    s.batteryVoltage = 13.2;
    s.temperature = 31;
    s.status = flags;
    return s;
}

// Each test gets its own set of the four Fake services, so no state leaks between tests. They are
// shared_ptrs because the holder under test keeps them while the test goes on driving them through
// set() and publish().
struct LinkRig {
    std::shared_ptr<FakeConnectionService> connection = std::make_shared<FakeConnectionService>();
    std::shared_ptr<FakeStatusService> status = std::make_shared<FakeStatusService>();
    std::shared_ptr<FakeBatteryService> battery = std::make_shared<FakeBatteryService>();
    std::shared_ptr<FakeInternetService> internet = std::make_shared<FakeInternetService>();
};

// Returns the first card whose "label" entry matches, or an empty map. A missing card then reads
// as empty strings in the comparisons instead of failing on an index.
QVariantMap cardLabelled(const QVariantList &cards, const QString &label)
{
    for (const QVariant &card : cards) {
        if (card.toMap().value("label").toString() == label) {
            return card.toMap();
        }
    }
    return {};
}

TEST(UpsStatusMonitoringBlocTest, LoadsUntilEverythingIsKnownAndFollowsTheConnection)
{
    LinkRig link;
    // Starts with every input missing: no connection, no battery charge and no internet answer.
    // Each can then be supplied one at a time to show which one keeps the holder loading.
    link.connection->connected = false;
    link.battery->charge.reset();
    link.internet->connected.reset();
    UpsStatusMonitoringBloc bloc(link.connection, link.status, link.battery, link.internet);
    EXPECT_EQ(bloc.stateName(), "disconnected");

    // A connection alone moves the holder to "loading". It reaches "connected" only once a
    // reading, a battery charge and an internet answer are all present; each publish below
    // re-checks all three.
    link.connection->set(true);
    EXPECT_EQ(bloc.stateName(), "loading");
    link.status->publish(reading(0));
    EXPECT_EQ(bloc.stateName(), "loading") << "no battery estimate yet";
    link.battery->charge = 30;
    link.status->publish(reading(0));
    EXPECT_EQ(bloc.stateName(), "loading") << "the internet probe has not answered yet";
    link.internet->connected = true;
    link.status->publish(reading(0));
    ASSERT_EQ(bloc.stateName(), "connected");
    // Eight cards, whose order is checked in the next test.
    EXPECT_EQ(bloc.cards().size(), 8);

    // A publish without a reading, on a link that is still up, falls back to "loading" rather than
    // keeping the last cards.
    link.status->publish(std::nullopt);
    EXPECT_EQ(bloc.stateName(), "loading");
    link.connection->set(false);
    EXPECT_EQ(bloc.stateName(), "disconnected");

    // After close() the holder ignores both the connection and the status stream, so it stays in
    // the last state it had.
    bloc.close();
    link.connection->set(true);
    link.status->publish(reading(0));
    EXPECT_EQ(bloc.stateName(), "disconnected") << "a closed holder follows nothing";
}

TEST(UpsStatusMonitoringBlocTest, CardsCarryTheSeveritiesAndWarnings)
{
    struct Case {
        const char *name;
        int flags;
        double charge;
        QString batterySeverity;
        QString batteryTooltip;
        QString source;
        QString sourceSeverity;
    };
    // One case on battery with a low charge and one on the grid. Only the battery case carries a
    // warning, so the tooltip title is checked there alone.
    const Case cases[] = {
        {"on battery at 14 %", StatusModel::kGridFailureBit, 14, "danger",
         "Fim de autonomia. Em alguns instantes, o UPS irá desligar automaticamente.", "Bateria", "danger"},
        {"on the grid at 30 %", 0, 30, "none", "", "Rede\nElétrica", "none"},
    };
    // A fresh rig and holder per case, so the first case's state cannot reach the second.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig link;
        link.battery->charge = c.charge;
        UpsStatusMonitoringBloc bloc(link.connection, link.status, link.battery, link.internet);
        // The reading is published only after the holder has settled, so the cards come from this
        // one frame.
        drain();
        link.status->publish(reading(c.flags));
        const QVariantList cards = bloc.cards();
        ASSERT_EQ(cards.size(), 8);
        // Collects the labels in card order, so the whole ordering is compared at once rather than
        // card by card.
        const QStringList order = [&cards] {
            QStringList labels;
            for (const QVariant &card : cards) {
                labels << card.toMap().value("label").toString();
            }
            return labels;
        }();
        EXPECT_EQ(order, (QStringList{"Tensão de Entrada", "Tensão de Saída", "Potência de Saída",
                                      "Frequência de Entrada", "Conexão à Internet", "Temperatura",
                                      "Carga da Bateria", "Fonte de Energia"}));
        const QVariantMap batteryCard = cardLabelled(cards, "Carga da Bateria");
        // The battery title is the charge rounded with qRound: 14 gives "14" and 30 gives "30".
        EXPECT_EQ(batteryCard.value("title").toString(), QString::number(qRound(c.charge)));
        EXPECT_EQ(batteryCard.value("severity").toString(), c.batterySeverity);
        EXPECT_EQ(batteryCard.value("tooltipMessage").toString(), c.batteryTooltip);
        if (!c.batteryTooltip.isEmpty()) {
            EXPECT_EQ(batteryCard.value("tooltipTitle").toString(), "Perigo!");
        }
        const QVariantMap sourceCard = cardLabelled(cards, "Fonte de Energia");
        EXPECT_EQ(sourceCard.value("title").toString(), c.source);
        EXPECT_EQ(sourceCard.value("severity").toString(), c.sourceSeverity);
        // reading() sets the output voltage to 219.6, and its card shows "220", so card titles are
        // rounded.
        EXPECT_EQ(cardLabelled(cards, "Tensão de Saída").value("title").toString(), "220");
        EXPECT_EQ(cardLabelled(cards, "Conexão à Internet").value("title").toString(), "Conectado");
    }
}

TEST(BlockMonitoringBlocTest, BlocksAndLinesFollowThePowerSource)
{
    LinkRig link;
    // With no battery charge the holder cannot leave "loading", even though the link is up and
    // readings arrive.
    link.battery->charge.reset();
    BlockMonitoringBloc bloc(link.connection, link.status, link.battery);
    drain();
    link.status->publish(reading(0));
    EXPECT_EQ(bloc.stateName(), "loading") << "no battery estimate yet";
    // While loading, all four lines animate and no block is active, whatever the reading says.
    const QVariantMap loadingLines{{"grid", true}, {"output", true}, {"battery", true}, {"charge", true}};
    EXPECT_EQ(bloc.animatedLines(), loadingLines);
    EXPECT_EQ(bloc.activeBlocks(), (QVariantMap{{"stabilizer", false}, {"battery", false}, {"inverter", false}}));

    // With a charge and a grid reading, the stabilizer and battery blocks are active and the
    // inverter is not. Grid, output and charge lines move, and the battery line is still.
    link.battery->charge = 80;
    link.status->publish(reading(0));
    ASSERT_EQ(bloc.stateName(), "connected");
    EXPECT_EQ(bloc.activeBlocks(), (QVariantMap{{"stabilizer", true}, {"battery", true}, {"inverter", false}}));
    EXPECT_EQ(bloc.animatedLines(),
              (QVariantMap{{"grid", true}, {"output", true}, {"battery", false}, {"charge", true}}));
    // Six rows, the last holding the battery charge as a whole number: 80 gives "80".
    EXPECT_EQ(bloc.rows().size(), 6);
    EXPECT_EQ(bloc.rows().at(5).toMap().value("value").toString(), "80");

    // A grid failure swaps the picture: the stabilizer turns off and the inverter on, the grid and
    // charge lines stop, and the battery line animates. The first row turns "danger".
    link.status->publish(reading(StatusModel::kGridFailureBit));
    EXPECT_EQ(bloc.activeBlocks(), (QVariantMap{{"stabilizer", false}, {"battery", true}, {"inverter", true}}));
    EXPECT_EQ(bloc.animatedLines(),
              (QVariantMap{{"grid", false}, {"output", true}, {"battery", true}, {"charge", false}}));
    EXPECT_EQ(bloc.rows().at(0).toMap().value("severity").toString(), "danger");

    // Unlike UpsStatusMonitoringBloc, this holder keeps its last picture when a publish carries no
    // reading.
    link.status->publish(std::nullopt);
    EXPECT_EQ(bloc.stateName(), "connected") << "an update without a reading changes nothing";
    link.connection->set(false);
    EXPECT_EQ(bloc.stateName(), "disconnected");
    // A reconnection goes back through "loading" rather than reusing the previous connected state.
    link.connection->set(true);
    EXPECT_EQ(bloc.stateName(), "loading");
}

TEST(BlockMonitoringBlocTest, LinesHaveTheirPointsPerWidthClass)
{
    // linePoints is static and keyed by width class. It returns the four lines in a fixed order,
    // each a map with a name and a list of {x, y} maps. Only a few coordinates are spot-checked.
    const QVariantList small = BlockMonitoringBloc::linePoints("small");
    ASSERT_EQ(small.size(), 4);
    EXPECT_EQ(small.at(0).toMap().value("name").toString(), "grid");
    EXPECT_EQ(small.at(0).toMap().value("points").toList().at(1).toMap(), (QVariantMap{{"x", -225.0}, {"y", 62.0}}));
    EXPECT_EQ(BlockMonitoringBloc::linePoints("large").at(2).toMap().value("points").toList().at(2).toMap(),
              (QVariantMap{{"x", -115.0}, {"y", 365.6}}));
    EXPECT_EQ(BlockMonitoringBloc::linePoints("medium").at(3).toMap().value("points").toList().size(), 2);
}

TEST(RunningEventModelTest, EventsAndExportsComeAndGoSeparately)
{
    auto test = std::make_shared<QuickTestEvent>(nullptr);
    // Built with a running test and an export of a table, the model lists two items: the event
    // first, then the export.
    RunningEventModel model(test, ExportingTable::eventsAndFailures);
    ASSERT_EQ(model.items().size(), 2);
    EXPECT_EQ(model.items().at(0), (OnGoingEvent{"Teste bateria (10s)", true}));
    EXPECT_FALSE(model.items().at(1).isEvent);
    EXPECT_TRUE(model.items().at(1).description.startsWith("Exportando "));

    // The export ends while the test runs: only the test stays.
    model.onExportNotice({QStringLiteral("/tmp/e.csv"), std::nullopt, ExportingStatus::success});
    ASSERT_EQ(model.items().size(), 1);
    EXPECT_TRUE(model.items().at(0).isEvent);

    // A new export, then the action ends: only the export stays, and it cannot be interrupted.
    model.onExportNotice({std::nullopt, ExportingTable::statusHistory, ExportingStatus::exporting});
    model.onOngoingEvent(nullptr);
    ASSERT_EQ(model.items().size(), 1);
    // itemsForView exposes each item as a map, and its isEvent entry is false, so the view offers
    // no interrupt button for the remaining export.
    EXPECT_FALSE(model.itemsForView().at(0).toMap().value("isEvent").toBool());

    // A failed export removes the last item, and a model with nothing left reports itself not
    // visible.
    model.onExportFailed();
    EXPECT_FALSE(model.visible());
}

} // namespace
