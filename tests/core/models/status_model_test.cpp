/*
 * Checks the model layer. Status replies are parsed with the corrections the code applies to them,
 * and rating replies and stored rows are read back. Each reading is checked against its severity
 * thresholds, and one status is combined into its per-reading severities. The tables give exact
 * inputs and expected values, so each threshold boundary is pinned on both sides.
 */
#include "core/models/severity.h"
#include "core/models/status_model.h"

#include <gtest/gtest.h>

#include <limits>

TEST(StatusModel, ParsesRepliesWithTheFirmwareCorrections)
{
    struct Case {
        const char *reply;
        double input, frequency, temperature, output, battery;
        int load, status;
        PowerSource source;
    };
    // The third reply shows frequency 600.0 read as 60 and temperature 300.0 read as 30. The
    // fourth shows temperature 151.0 read as 15.1.
    const Case cases[] = {
        {"(220.0 @@@.@ 220.0 020 60.0 13.2 30.0 00001000", 220, 60, 30, 220, 13.2, 20, 0x08, PowerSource::powerGrid},
        // 5 V or less on the input: no grid, so no frequency either; the fault voltage is ignored
        {"(004.0 @@@.@ 220.0 020 60.0 13.2 30.0 10001000", 0, 0, 30, 220, 13.2, 20, 0x88, PowerSource::battery},
        {"(127.0 127.0 120.0 045 600.0 27.1 300.0 00000000", 127, 60, 30, 120, 27.1, 45, 0, PowerSource::powerGrid},
        {"(127.0 127.0 120.0 045 59.9 13.6 151.0 00000100", 127, 59.9, 15.1, 120, 13.6, 45, 0x04, PowerSource::battery},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        const StatusModel m = StatusModel::parse(QString::fromLatin1(c.reply));
        EXPECT_DOUBLE_EQ(m.inputVoltage, c.input);
        EXPECT_DOUBLE_EQ(m.frequency, c.frequency);
        EXPECT_DOUBLE_EQ(m.temperature, c.temperature);
        EXPECT_DOUBLE_EQ(m.outputVoltage, c.output);
        EXPECT_DOUBLE_EQ(m.batteryVoltage, c.battery);
        EXPECT_EQ(m.power, c.load);
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.powerSource(), c.source);
        // Parsing fills in no id, charge estimate or timestamp.
        EXPECT_FALSE(m.id || m.batteryCharge || m.createdAt);
    }
}

TEST(StatusModel, ReadsRatingsAndRowsWithoutAChargeEstimate)
{
    // A "#BVOLT" reply with four decimals yields its third value. Another form, or "11" written
    // without a decimal, gives no rating.
    EXPECT_EQ(SpecsModel::parse("#BVOLT 10.5 11.0 24.0 13.6"), SpecsModel{24.0});
    EXPECT_EQ(SpecsModel::parse("#220.0 004 12.00 60.0"), std::nullopt);
    EXPECT_EQ(SpecsModel::parse("#BVOLT 10.5 11 24.0 13.6"), std::nullopt);

    // Status 136 is 0x88. An empty battery_charge text must not read as zero.
    QVariantMap row{{"id", 7}, {"input_voltage", 127}, {"output_voltage", 119.6}, {"power", 20}, {"frequency", 59.9},
                    {"battery_charge", ""}, {"battery_voltage", 13.2}, {"temperature", 30.5}, {"status", 136},
                    {"created_at", "2026-03-10 08:00:00"}};
    const StatusModel m = StatusModel::fromSQLite(row);
    EXPECT_EQ(m.batteryCharge, std::nullopt); // empty text is no estimate, not an empty battery
    // Stored output 119.6 comes back as 120 and frequency 59.9 as 60, while temperature keeps its
    // 30.5.
    EXPECT_EQ(m.outputVoltage, 120);
    EXPECT_EQ(m.frequency, 60);
    EXPECT_EQ(m.temperature, 30.5);
    EXPECT_EQ(m.createdAt, QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    row["battery_charge"] = 55.5;
    EXPECT_EQ(StatusModel::fromSQLite(row).batteryCharge, 55.5);
    // The display map writes createdAt day first.
    EXPECT_EQ(StatusModel::fromSQLite(row).toMap()["createdAt"], "10/03/2026 08:00:00");
}

TEST(SeverityUtils, ThresholdsOfEveryReading)
{
    using namespace SeverityUtils;
    const auto n = Severity::none, a = Severity::alert, d = Severity::danger;
    struct IntCase {
        const char *name;
        WithSeverity<int> got, expected;
    };
    // Load is none up to 70, alert from 71 to 89, and danger from 90. The battery is judged on the
    // unrounded value, so 49.6 shows as 50 yet alerts, and 15.4 is an alert while 15 is danger.
    // Temperatures round half up, so 74.5 alerts as 75.
    const IntCase ints[] = {
        {"load 70", power(70), {70, n}},
        {"load 71", power(71), {71, a}},
        {"load 89", power(89), {89, a}},
        {"load 90", power(90), {90, d}},
        {"battery 50 on battery", battery(false, 50), {50, n}},
        {"battery 49.6 tests unrounded", battery(false, 49.6), {50, a}},
        {"battery 15.4", battery(false, 15.4), {15, a}},
        {"battery 15", battery(false, 15), {15, d}},
        {"battery 3 on grid", battery(true, 3), {3, n}},
        {"frequency 58 on grid", frequency(false, 58.4), {58, a}},
        {"frequency 62 on grid failure", frequency(true, 61.5), {62, d}},
        {"frequency 60", frequency(true, 60), {60, n}},
        {"temperature 74.5 rounds up", temperature(74.5), {75, a}},
        {"temperature 95", temperature(95), {95, d}},
        {"temperature 74.4", temperature(74.4), {74, n}},
        {"input with stabilizer", inputVoltage(true, true, 127.5), {128, a}},
        {"input on grid failure", inputVoltage(false, true, 0), {0, d}},
        {"output", outputVoltage(-0.5), {-1, n}},
        // a garbled reply can pass the status form with any number of digits
        {"input of 31 digits saturates", inputVoltage(false, false, 1.2777777e30), {std::numeric_limits<int>::max(), n}},
        {"temperature beyond int saturates", temperature(1e11), {std::numeric_limits<int>::max(), d}},
        {"output of 400 digits reads as infinite", outputVoltage(std::numeric_limits<double>::infinity()),
         {std::numeric_limits<int>::max(), n}},
    };
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    // Overload reports its flag as given, with danger only when it is set.
    EXPECT_EQ(overload(120, false), (WithSeverity<bool>{false, n}));
    EXPECT_EQ(overload(101, true), (WithSeverity<bool>{true, d}));
    // The out-of-battery cut falls between 5.4 and 5.5.
    EXPECT_EQ(outOfBattery(5.4), (WithSeverity<bool>{true, d}));
    EXPECT_EQ(outOfBattery(5.5), (WithSeverity<bool>{false, n}));
    EXPECT_EQ(powerSource(true, false, 127), (WithSeverity<PowerSource>{PowerSource::battery, n}));
    EXPECT_EQ(powerSource(false, true, 0), (WithSeverity<PowerSource>{PowerSource::battery, d}));
    EXPECT_EQ(internetConnected(false), (WithSeverity<bool>{false, d}));
}

TEST(StatusSeverity, CombinesTheReadingsOfOneStatus)
{
    // Input 000.0 means a grid failure, load 102 an overload, and frequency 00.0 is out of range.
    StatusModel m = StatusModel::parse("(000.0 @@@.@ 220.0 102 00.0 11.2 30.0 10010010");
    m.batteryCharge = 14;
    const StatusSeverity s = StatusSeverity::fromStatusModel(m);
    EXPECT_EQ(s.battery, (WithSeverity<int>{14, Severity::danger}));   // on battery
    EXPECT_EQ(s.frequency, (WithSeverity<int>{0, Severity::danger}));  // out of range during a grid failure
    EXPECT_EQ(s.overload, (WithSeverity<bool>{true, Severity::danger}));
    EXPECT_EQ(s.criticalFailure, (WithSeverity<bool>{true, Severity::danger}));
    EXPECT_EQ(s.gridFailure.severity, Severity::danger);
    m.batteryCharge.reset();
    // A status with no charge estimate cannot be judged, so it throws rather than guessing a
    // battery level.
    EXPECT_THROW((void)StatusSeverity::fromStatusModel(m), std::invalid_argument);
}
