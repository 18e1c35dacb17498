/*
 * Formats an event's title and message into an indented remark and hands it to the Sentrex event
 * sender.
 */
#include "sentrex_notifier.h"

QString SentrexNotifier::remark(const Event &event)
{
    return QStringLiteral("      ") + event.title() + QStringLiteral(".\n      ") + event.notificationMessage()
        + QStringLiteral("\n    ");
}

QCoro::Task<> SentrexNotifier::send(Event event)
{
    co_await m_sender->call(remark(event));
}
