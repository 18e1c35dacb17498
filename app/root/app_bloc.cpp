/*
 * Turns notices from the tutorial, notifier, export and battery-change services, and calls from
 * the views, into AppState values. The constructor connects each service signal to a show method.
 * Every show method and dialog action ends in emitState, which replaces the state and emits
 * stateEmitted unless the bloc is closed. close, which the destructor also runs, drops the
 * connections and sets the closed flag so that later events and saves do nothing.
 */
#include "app_bloc.h"

#include "core/data/services/battery_change/battery_change_service.h"
#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/notifiers/app_notifier.h"
#include "core/platform/log_categories.h"
#include "tutorial/normalize_route.h"
#include "tutorial/show_tutorial_service.h"

AppBloc::AppBloc(std::shared_ptr<ShowTutorialService> tutorials, std::shared_ptr<AppNotifier> notifier,
                 std::shared_ptr<ExportDataService> exports, std::shared_ptr<BatteryChangeService> batteryChange,
                 QObject *parent)
    : QObject(parent), m_tutorials(tutorials), m_batteryChange(std::move(batteryChange))
{
    // Each connection uses this as its context and is kept so close can cut it.
    m_subscriptions = {
        connect(tutorials.get(), &ShowTutorialService::tutorialRequested, this,
                [this](const TutorialPages &pages) { showTutorial(pages, true); }),
        connect(notifier.get(), &AppNotifier::eventPublished, this,
                [this](const Event &event) { showEventOrFailure(event); }),
        connect(notifier.get(), &AppNotifier::errorPublished, this,
                [this](const std::exception_ptr &error) { showEventOrFailureError(error); }),
        connect(exports.get(), &ExportDataService::notified, this,
                [this](const ExportDataNotificationType &notice) { showExportingStatus(notice); }),
        connect(exports.get(), &ExportDataService::failed, this,
                [this](std::shared_ptr<const ExportingException> error) { showExportingStatusError(std::move(error)); }),
        connect(m_batteryChange.get(), &BatteryChangeService::reminderPublished, this,
                [this](const BatteryChangeModel &record) { showBatteryNeedsChange(record); }),
    };
}

AppBloc::~AppBloc()
{
    close();
}

void AppBloc::showTutorial(TutorialPages pages, bool markAsPresented)
{
    // markAsPresented is true for tutorials requested by the service and false for the help
    // button.
    emitState(ShowTutorialState{std::move(pages), markAsPresented});
}

void AppBloc::showEventOrFailure(Event event)
{
    emitState(EventOrFailureSuccessState{std::move(event)});
}

void AppBloc::showEventOrFailureError(std::exception_ptr error)
{
    emitState(EventOrFailureErrorState{std::move(error)});
}

void AppBloc::showExportingStatus(ExportDataNotificationType notice)
{
    emitState(ExportStatusSuccessState{std::move(notice)});
}

void AppBloc::showExportingStatusError(std::shared_ptr<const ExportingException> error)
{
    emitState(ExportStatusErrorState{std::move(error)});
}

void AppBloc::showBatteryNeedsChange(BatteryChangeModel record)
{
    emitState(ChangeBatteryState{std::move(record), true});
}

void AppBloc::showHelp(const QString &route)
{
    // The route is normalised before the lookup; an empty page list emits no state.
    TutorialPages pages = m_tutorials->pagesFor(NormalizeRoute::normalize(route));
    if (!pages.isEmpty()) {
        showTutorial(std::move(pages), false);
    }
}

void AppBloc::showBatteryChange()
{
    // reminder false tells the dialog it was opened from the menu, not by a reminder.
    emitState(ChangeBatteryState{m_batteryChange->current(), false});
}

QCoro::Task<> AppBloc::saveBatteryChangeData(BatteryChangeModel record)
{
    // Checked before the save starts, so a closed bloc writes nothing.
    if (m_closed) {
        co_return;
    }
    auto saving = m_batteryChange->save(std::move(record));
    co_await saving;
}

void AppBloc::saveBatteryChange(const QDateTime &lastChangeDate, int changeFrequency)
{
    (void)saveFromDialog(BatteryChangeModel{lastChangeDate, changeFrequency});
}

QCoro::Task<> AppBloc::saveFromDialog(BatteryChangeModel record)
{
    // No caller awaits this task, so a failed save is logged as a warning instead of propagating.
    try {
        auto saving = saveBatteryChangeData(std::move(record));
        co_await saving;
    } catch (const std::exception &error) {
        qCWarning(lcApp) << "The battery record was not saved:" << error.what();
    }
}

void AppBloc::close()
{
    // as_const keeps the loop from detaching the shared list.
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions)) {
        disconnect(subscription);
    }
    m_subscriptions.clear();
    m_closed = true;
}

void AppBloc::emitState(AppState state)
{
    // No comparison with the current state, so an equal state is emitted again; only closing
    // suppresses it.
    if (m_closed) {
        return;
    }
    m_state = std::move(state);
    emit stateEmitted();
}
