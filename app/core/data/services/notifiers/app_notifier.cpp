#include "app_notifier.h"

QCoro::Task<> AppNotifier::send(Event event)
{
    emit eventPublished(event);
    co_return;
}

void AppNotifier::addError(std::exception_ptr error)
{
    emit errorPublished(error);
}
