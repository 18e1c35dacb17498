/*
 * Keeps the list behind the running-event button from two sources: the event mediator's ongoing
 * action and the export engine's notices. The constructor seeds the list from what runs now, and
 * following() wires the signals and stores the interrupt action. Each handler appends an item or
 * removes all items of one kind, emitting itemsChanged only when the list changed. Cancelling does
 * not wait and only logs a failure.
 */
#include "running_event_model.h"

#include "core/data/services/event_mediator/event_mediator.h"
#include "core/data/services/export_data/export_data_notification_type.h"
#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/run_event/base_event.h"
#include "core/platform/log_categories.h"

#include <QVariantMap>

namespace {

QString exportDescription(ExportingTable table)
{
    return QStringLiteral("Exportando ") + exportingTableDisplayName(table);
}

QCoro::Task<> cancelAndLog(std::shared_ptr<EventMediator> mediator)
{
    try {
        // The coroutine holds its own shared pointer, so the mediator stays alive until the cancel
        // completes even if the caller drops its copy.
        auto cancelling = mediator->cancelLastEvent();
        co_await cancelling;
    } catch (const std::exception &error) {
        qCWarning(lcApp) << "The running event could not be interrupted:" << error.what();
    }
}

} // namespace

RunningEventModel::RunningEventModel(std::shared_ptr<BaseEvent> ongoing, std::optional<ExportingTable> exporting,
                                     QObject *parent)
    : QObject(parent)
{
    if (ongoing) {
        m_items.append({ongoing->description(), true});
    }
    if (exporting) {
        m_items.append({exportDescription(*exporting), false});
    }
}

std::shared_ptr<RunningEventModel> RunningEventModel::following(std::shared_ptr<EventMediator> mediator,
                                                                std::shared_ptr<ExportDataService> exports)
{
    auto model = std::make_shared<RunningEventModel>(mediator->ongoingEvent(), exports->exportingTable());
    RunningEventModel *self = model.get();
    // The model is the receiver: its connections end with it.
    connect(mediator.get(), &EventMediator::ongoingEventChanged, self,
            [self](const std::shared_ptr<BaseEvent> &event) { self->onOngoingEvent(event); });
    connect(exports.get(), &ExportDataService::notified, self,
            [self](const ExportDataNotificationType &notice) { self->onExportNotice(notice); });
    connect(exports.get(), &ExportDataService::failed, self, [self] { self->onExportFailed(); });
    // The lambda captures the mediator's shared pointer, so the model keeps the mediator alive for
    // as long as the model lives.
    self->m_interrupt = [mediator] { cancelLastEvent(mediator); };
    return model;
}

QVariantList RunningEventModel::itemsForView() const
{
    QVariantList list;
    for (const OnGoingEvent &item : m_items) {
        list.append(QVariantMap{{QStringLiteral("description"), item.description},
                                {QStringLiteral("isEvent"), item.isEvent}});
    }
    return list;
}

void RunningEventModel::onOngoingEvent(const std::shared_ptr<BaseEvent> &event)
{
    if (!event) {
        removeAll(true);
        return;
    }
    // A new action is appended without removing an earlier one; only a null event clears actions,
    // so two actions in a row show two items.
    m_items.append({event->description(), true});
    emit itemsChanged();
}

void RunningEventModel::onExportNotice(const ExportDataNotificationType &notice)
{
    if (notice.status == ExportingStatus::exporting && notice.table) {
        m_items.append({exportDescription(*notice.table), false});
        emit itemsChanged();
        return;
    }
    // Any other notice clears every export item, including an exporting notice without a table.
    removeAll(false);
}

void RunningEventModel::onExportFailed()
{
    removeAll(false);
}

void RunningEventModel::cancelLastEvent(std::shared_ptr<EventMediator> mediator)
{
    (void)cancelAndLog(std::move(mediator));
}

void RunningEventModel::interrupt()
{
    if (m_interrupt) {
        m_interrupt();
    }
}

void RunningEventModel::removeAll(bool events)
{
    // removeIf returns how many items went, so a removal that finds nothing emits no signal.
    const qsizetype removed = m_items.removeIf([events](const OnGoingEvent &item) { return item.isEvent == events; });
    if (removed > 0) {
        emit itemsChanged();
    }
}
