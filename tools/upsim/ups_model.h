#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace upsim {

/** Simulated time: milliseconds on a monotonic scale whose origin the caller chooses. */
using SimTime = std::chrono::milliseconds;

struct UpsModelConfig
{
    double batteryNominal = 12.0; ///< pack voltage announced by the rating reply, 12 per 12 V block
    double batterySpeed = 1.0;    ///< how many times faster than real life the battery drains and charges
    bool megatec = false;         ///< generic rating and identity forms, beeper bit set = beeper on
};

/** What the charger is doing to the battery while the grid is present. */
enum class ChargerStage { bulk, absorption, floating };

/**
 * The UPS itself: its state, its answers to the line protocol and how the state moves with time. No I/O and no
 * clock of its own: every call that depends on time takes it as an argument, so the whole device can be driven in
 * virtual time. Timed actions (end of a test, output off, output back) happen at their exact moment; the battery
 * is integrated in steps of at most one second.
 */
class UpsModel
{
public:
    explicit UpsModel(UpsModelConfig config = {}, SimTime start = SimTime{0});

    /** Answers one request (its terminator already removed). Nothing = the unit sends nothing back. */
    [[nodiscard]] std::optional<QByteArray> handleRequest(const QByteArray &request, SimTime now);
    /** Moves the unit forward to `now`; earlier times are ignored. */
    void advanceTo(SimTime now);
    /** Notable changes since the last call (test ended, output off, charger stage…), for the log. */
    [[nodiscard]] QStringList takeEvents();

    // Scenario controls. Those that depend on time advance the unit to `now` first.
    void setGridPresent(bool present, SimTime now);
    void setInputVoltage(double volts);
    void setFrequency(double hertz);
    void setLoad(int percent);
    void setTemperature(double celsius);
    /** Sets the battery voltage as the unit reports it (the whole pack, not one block). */
    void setBatteryVoltage(double packVolts);
    void setUpsFailure(bool failed);
    void setStabilizerActive(bool active);
    void setIdentity(const QByteArray &identity);
    /** Off: the unit cannot measure the fault voltage and reports "@@@.@". */
    void setFaultVoltageKnown(bool known);

    [[nodiscard]] QByteArray statusReply() const;
    [[nodiscard]] QByteArray ratingReply() const;
    [[nodiscard]] QByteArray identityReply() const;
    [[nodiscard]] int statusBits() const;

    [[nodiscard]] SimTime now() const { return m_now; }
    [[nodiscard]] bool gridPresent() const { return m_grid; }
    [[nodiscard]] bool outputOn() const { return m_outputOn; }
    [[nodiscard]] bool testRunning() const { return m_test.has_value(); }
    [[nodiscard]] bool shutdownPending() const { return m_shutdown.has_value(); }
    [[nodiscard]] bool beeperEnabled() const { return m_beeperEnabled; }
    [[nodiscard]] bool onBattery() const;
    [[nodiscard]] bool batteryLow() const;
    [[nodiscard]] double batteryVoltage() const { return m_block * blocks(); }
    [[nodiscard]] double blockVoltage() const { return m_block; }
    [[nodiscard]] ChargerStage chargerStage() const { return m_stage; }
    /** The state as space-separated key=value pairs, for the `status` command. */
    [[nodiscard]] QString describe() const;

private:
    struct Test
    {
        std::optional<SimTime> until; // none: until the battery is low
    };
    struct Shutdown
    {
        SimTime at;
        std::optional<SimTime> restoreAfter; // none: back when the grid is (or comes) back
    };
    struct Restore
    {
        SimTime earliest;
        bool needsGrid = true; // and then only once the grid has been back for a moment
    };

    [[nodiscard]] double blocks() const { return m_config.batteryNominal / 12.0; }
    [[nodiscard]] std::optional<SimTime> nextDeadline() const;
    [[nodiscard]] bool restoreDue() const;
    void integrate(SimTime span);
    void stepBattery(double seconds);
    void applyDue();
    void startTest(std::optional<SimTime> until);
    void endTest(const QString &why);
    void switchOutputOff(const QString &why);
    void cancelShutdownOrRestore();
    void event(const QString &text);

    UpsModelConfig m_config;
    SimTime m_now;

    bool m_grid = true;
    SimTime m_gridSince;
    double m_input = 220.0;
    double m_frequency = 60.0;
    std::optional<double> m_faultVoltage; // input voltage at the last grid failure
    bool m_faultKnown = true;
    int m_load = 20;
    double m_temperature = 30.0;
    bool m_failure = false;
    bool m_stabilizer = false;
    bool m_beeperEnabled = true;
    QByteArray m_identity;

    double m_block = 13.6; // volts of one 12 V block
    ChargerStage m_stage = ChargerStage::floating;
    double m_absorptionLeft = 0; // seconds of battery time

    bool m_outputOn = true;
    SimTime m_outputOffSince{0};
    std::optional<Test> m_test;
    std::optional<Shutdown> m_shutdown;
    std::optional<Restore> m_restore;

    QStringList m_events;
};

} // namespace upsim
