#pragma once

#include "core/data/services/run_event/base_event.h"

class GetStatusService;

/**
 * Switches the UPS beeper. With a target state it only toggles when the beeper is not already in it (the latest
 * status's beeper flag, set meaning off); without one it always toggles. The target is reset after each run.
 */
class ToggleBeepEvent final : public BeepEvent
{
public:
    ToggleBeepEvent(std::shared_ptr<BriskoService> brisko, std::shared_ptr<GetStatusService> status);

    [[nodiscard]] QCoro::Task<> call() override;
    /** A beeper change is never cancelled. */
    [[nodiscard]] QCoro::Task<> cancel() override { co_return; }
    [[nodiscard]] QString description() const override { return QStringLiteral("Bipe"); }

    [[nodiscard]] std::optional<bool> targetState() const { return m_targetState; }
    void setTargetState(std::optional<bool> on) { m_targetState = on; }
    /** Whether the latest status shows the beeper off, as last read. */
    [[nodiscard]] bool beeperDisabled() const { return m_beeperDisabled; }
    /** Whether the last run sent the toggle command. */
    [[nodiscard]] bool lastRunToggled() const { return m_lastRunToggled; }
    /** Whether a run now would send the toggle command. */
    [[nodiscard]] bool wouldToggle() const;

private:
    [[nodiscard]] bool readBeeperDisabled() const;

    std::shared_ptr<BriskoService> m_brisko;
    std::shared_ptr<GetStatusService> m_status;
    std::optional<bool> m_targetState;
    bool m_beeperDisabled = false;
    bool m_lastRunToggled = false;
};
