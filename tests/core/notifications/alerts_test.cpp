// The alert catalogue and one channel's selection: the two aligned columns, the four operations, and the three
// stored keys as the channel configuration reads them.
#include "core/data/services/alerts/alert_selection_services.h"
#include "core/data/services/alerts/alerts_builder.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/models/errors.h"

#include "support/finish.h"

#include <gtest/gtest.h>

/** Names the channel in test output. */
void PrintTo(const AlertSelectionKeys &keys, std::ostream *out)
{
    *out << keys.fields;
}

namespace {

using Column = AlertSelection::Column;

/** Slot i of exactly one column holds category i; the other holds a placeholder. */
void expectAligned(const AlertSelection &selection)
{
    // Both columns always have nine slots, one per category in catalogue order.
    ASSERT_EQ(selection.available.size(), 9);
    ASSERT_EQ(selection.selected.size(), 9);
    for (qsizetype i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const BaseAlert &available = selection.available.at(i);
        const BaseAlert &selected = selection.selected.at(i);
        // Exactly one column holds the real alert for each slot.
        EXPECT_NE(available.isPlaceholder(), selected.isPlaceholder());
        const BaseAlert &real = available.isPlaceholder() ? selected : available;
        EXPECT_EQ(real.category(), AlertCategories::all().at(i));
    }
}

// Each test below runs once for the email keys and once for the telegram keys.
class AlertSelectionTest : public ::testing::TestWithParam<AlertSelectionKeys>
{
protected:
    std::shared_ptr<SecureStorage> storage = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());

    // A fresh load service each time, so a reload sees only what storage holds.
    AlertSelection load() { return finish(LoadAlertSelectionService(storage, GetParam()).call()); }
    void save(const AlertSelection &selection)
    {
        // Placeholders are dropped from both columns before saving.
        finish(SaveAlertSelectionService(storage, GetParam())
                   .call(AlertSelection::withoutPlaceholders(selection.available),
                         AlertSelection::withoutPlaceholders(selection.selected)));
    }
    // Empty when the key was never written, which tells "nothing stored" apart from an empty list.
    std::optional<QStringList> list(const char *key) { return finish(storage->getList(QString::fromLatin1(key))); }
};

TEST_P(AlertSelectionTest, FirstUseOffersEverythingUntickedAndStoresNothing)
{
    const AlertSelection selection = load();
    expectAligned(selection);
    EXPECT_EQ(selection, AlertSelection::defaults());
    for (const BaseAlert &alert : selection.available) {
        EXPECT_FALSE(alert.flags().contains(true));
    }
    // Loading the defaults must not write them back.
    EXPECT_FALSE(list(GetParam().fields).has_value());
}

TEST_P(AlertSelectionTest, SelectedCategoryWithAnUntickedSubAlertSavesItsTypesAndReloads)
{
    AlertSelection selection = load();
    selection.available[0].enable(5); // ticks do not matter before selecting: selecting ticks everything
    selection.toggleAlert(0, Column::available);
    expectAligned(selection);
    // Category 0 has six sub-alerts, and selecting it ticks them all.
    EXPECT_EQ(selection.selected.at(0).flags(), QList<bool>(6, true));
    selection.toggleSubAlert(Column::selected, 0, 5); // "Sobrecarga" off
    selection.toggleAlert(8, Column::available);      // "Evento não executado"
    save(selection);

    // Fields lists the event types of ticked sub-alerts in selected categories, in catalogue
    // order: five from category 0, then blockedEvent. Names lists the selected categories.
    EXPECT_EQ(list(GetParam().fields),
              (QStringList{"gridFailure", "gridReestablished", "inputVoltage", "frequency", "power", "blockedEvent"}));
    EXPECT_EQ(list(GetParam().names), (QStringList{"powerGrid", "blockedEvent"}));
    const std::optional<QStringList> flags = list(GetParam().flags);
    ASSERT_TRUE(flags.has_value());
    // Ticks are stored for all nine categories, from either column. A category with no sub-alerts
    // stores "[]", even when it is selected, as slot 8 is.
    EXPECT_EQ(*flags, (QStringList{"[true, true, true, true, true, false]", "[false, false]", "[false, false, false]",
                                   "[false, false, false]", "[false, false, false]", "[false, false, false]", "[]", "[]",
                                   "[]"}));

    const AlertSelection reloaded = load();
    expectAligned(reloaded);
    EXPECT_EQ(reloaded, selection);
    EXPECT_EQ(reloaded.selected.at(0).subAlerts().at(5).title, QStringLiteral("Sobrecarga"));
    EXPECT_FALSE(reloaded.selected.at(0).subAlerts().at(5).isSelected);
}

// An unselected category keeps its ticks, but contributes no event types to the fields.
TEST_P(AlertSelectionTest, AlertMovedBackKeepsItsTicksButSendsNothing)
{
    AlertSelection selection = load();
    selection.toggleAlert(2, Column::available);
    selection.toggleSubAlert(Column::selected, 2, 0);
    selection.toggleAlert(2, Column::selected);
    expectAligned(selection);
    EXPECT_EQ(selection.available.at(2).flags(), (QList<bool>{false, true, true}));
    save(selection);

    // Nothing is selected, so the stored field list is empty but present.
    EXPECT_EQ(list(GetParam().fields), QStringList());
    const AlertSelection reloaded = load();
    EXPECT_EQ(reloaded.available.at(2).flags(), (QList<bool>{false, true, true}));
    EXPECT_TRUE(reloaded.selected.at(2).isPlaceholder());
}

TEST_P(AlertSelectionTest, SelectAllAndClearSelection)
{
    AlertSelection selection = load();
    selection.selectAll();
    expectAligned(selection);
    save(selection);
    QStringList everything;
    for (AlertCategory category : AlertCategories::all()) {
        for (EventType type : AlertCategories::eventTypes(category)) {
            everything.append(EventTypes::name(type));
        }
    }
    // After selectAll, the fields are every event type of every category, in catalogue order.
    EXPECT_EQ(list(GetParam().fields), everything);

    selection.clearSelection();
    expectAligned(selection);
    // Clearing returns to the defaults, so every category goes back to available with nothing
    // ticked.
    EXPECT_EQ(selection, AlertSelection::defaults());
}

TEST_P(AlertSelectionTest, UnreadableTicksFailTheLoad)
{
    // A truncated ticks list fails the load with InvalidArgumentError rather than falling back to
    // the defaults.
    finish(storage->setList(QString::fromLatin1(GetParam().flags), {QStringLiteral("[true")}));
    EXPECT_THROW(load(), InvalidArgumentError);
}

INSTANTIATE_TEST_SUITE_P(Channels, AlertSelectionTest,
                         ::testing::Values(AlertSelectionKeys::email(), AlertSelectionKeys::telegram()),
                         [](const auto &info) { return std::string(info.param.writeTogether ? "email" : "telegram"); });

TEST(AlertCatalogue, CategoriesCoverTheirEventTypesInOrder)
{
    EXPECT_EQ(AlertCategories::name(AlertCategory::lowBatteryTest), QStringLiteral("lowBatteryTest"));
    EXPECT_EQ(AlertCategories::title(AlertCategory::blockedEvent), QStringLiteral("Evento não executado"));
    EXPECT_EQ(AlertCategories::eventTypes(AlertCategory::battery),
              (QList<EventType>{EventType::batteryRecovered, EventType::lowBattery, EventType::outOfBattery}));
    EXPECT_EQ(AlertCategories::eventTypes(AlertCategory::temperature), QList<EventType>{EventType::temperature});
    const BaseAlert built = AlertsBuilder::build(AlertCategory::shutdown, {true});
    EXPECT_EQ(built.subAlerts().at(0).title, QStringLiteral("Shutdown iniciado"));
    // A shorter list of ticks is padded with false up to the sub-alert count: {true} for shutdown
    // gives {true, false}.
    EXPECT_EQ(built.flags(), (QList<bool>{true, false}));
    EXPECT_EQ(AlertsBuilder::placeholder().size(), 9);
}

} // namespace
