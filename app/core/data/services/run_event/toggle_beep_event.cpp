/*
 * Decides whether a beeper command is needed by reading the beeper-off bit of the latest status,
 * and records what the last run did. A run with a target sends the toggle only when the beeper is
 * not already in that state. A run without a target always sends it.
 */
#include "toggle_beep_event.h"

#include "core/data/services/brisko/brisko_service.h"
#include "core/data/services/get_status/get_status_service.h"

ToggleBeepEvent::ToggleBeepEvent(std::shared_ptr<BriskoService> brisko, std::shared_ptr<GetStatusService> status)
    : m_brisko(std::move(brisko)), m_status(std::move(status))
{
    m_beeperDisabled = readBeeperDisabled();
}

bool ToggleBeepEvent::readBeeperDisabled() const
{
    // With no status service, or no status yet, the beeper reads as on.
    const std::optional<StatusModel> latest = m_status ? m_status->latestStatus() : std::nullopt;
    return latest && (latest->status & StatusModel::kBeeperDisabledBit);
}

bool ToggleBeepEvent::wouldToggle() const
{
    if (!m_targetState)
        return true;
    const bool disabled = readBeeperDisabled();
    // The target is true for on, and the bit set means off, so a run toggles when they are equal.
    // For example, target on with the bit set gives true.
    return *m_targetState == disabled;
}

QCoro::Task<> ToggleBeepEvent::call()
{
    m_lastRunToggled = false;
    if (!m_targetState) {
        m_lastRunToggled = true;
        m_brisko->toggleBeep();
        co_return;
    }
    m_beeperDisabled = readBeeperDisabled();
    const bool wantOn = *m_targetState;
    // The target is cleared before any command, so a next run with no new target toggles
    // unconditionally.
    m_targetState.reset();
    // On wanted while off, or off wanted while on.
    if (wantOn == m_beeperDisabled) {
        m_lastRunToggled = true;
        m_brisko->toggleBeep();
    }
}
