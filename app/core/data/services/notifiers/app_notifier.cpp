/*
 * Logs only the event's type name, then hands the event, or a channel's error, to whatever is
 * connected to the matching signal.
 */
#include "app_notifier.h"

#include "core/platform/log_categories.h"

QCoro::Task<> AppNotifier::send(Event event)
{
    qCDebug(lcNotify).noquote() << "app notice:" << EventTypes::name(event.type);
    emit eventPublished(event);
    co_return;
}

void AppNotifier::addError(std::exception_ptr error)
{
    emit errorPublished(error);
}
