/*
 * Builds one history row from an action, its alert text and failure flag, and waits for the add
 * service to insert it; a beeper action gets its own texts instead, chosen from the latest status.
 */
#include "events_and_failures_saving_handler_service.h"

#include "core/data/services/events_and_failures/add_events_and_failures_to_database_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/run_event/base_event.h"

QCoro::Task<> EventsAndFailuresSavingHandlerServiceImpl::save(std::shared_ptr<BaseEvent> event,
                                                              QString alertDescription, bool isFailure)
{
    EventsAndFailuresModel row;
    row.eventDescription = event->description();
    row.alertDescription = alertDescription;
    row.isFailure = isFailure;
    if (dynamic_cast<BeepEvent *>(event.get())) {
        // The flag set means the beeper is off now, so the toggle turns it on.
        const std::optional<StatusModel> latest = m_status->latestStatus();
        const bool disabled = latest && (latest->status & StatusModel::kBeeperDisabledBit);
        row.eventDescription = QStringLiteral("Bipe");
        // Example: a latest status with the disabled bit set gives Bipe / Ativo; no status at all
        // counts as enabled and gives Desativo.
        row.alertDescription = disabled ? QStringLiteral("Ativo") : QStringLiteral("Desativo");
    }
    auto insert = m_add->call(row);
    co_await insert;
}
