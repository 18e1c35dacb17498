/*
 * Sends events to the API for one configured input. authorize reads the trigger and source codes
 * from storage and turns sending on, and cancel turns it off. call builds one event from those
 * codes and the clock, and it sends nothing until authorize has run. A non-success answer goes to
 * the mediator, which stops the whole connection.
 */
#include "sentrex_event_sender_service_impl.h"

#include "sentrex_keys.h"

#include "core/data/services/local_storage/local_storage.h"

#include <QUuid>

SentrexEventSenderServiceImpl::SentrexEventSenderServiceImpl(std::shared_ptr<LocalStorage> secureStorage,
                                                             std::shared_ptr<Clock> clock,
                                                             std::shared_ptr<SendEventServiceImpl> service)
    : m_storage(std::move(secureStorage)), m_clock(std::move(clock)), m_service(std::move(service))
{
}

QCoro::Task<> SentrexEventSenderServiceImpl::authorize()
{
    const std::optional<QString> trigger = co_await m_storage->get<QString>(QString::fromLatin1(SentrexKeys::trigger));
    const std::optional<QString> source = co_await m_storage->get<QString>(QString::fromLatin1(SentrexKeys::source));
    // A missing stored value becomes an empty code; it does not block authorization.
    m_trigger = trigger.value_or(QString());
    m_source = source.value_or(QString());
    m_authorized = true;
}

void SentrexEventSenderServiceImpl::cancel()
{
    m_authorized = false;
    m_trigger.clear();
    m_source.clear();
}

QCoro::Task<> SentrexEventSenderServiceImpl::call(QString remark)
{
    if (!m_authorized) {
        co_return;
    }
    SentrexSendEventParams params;
    // Each event gets a fresh UUID without braces, so no two pushes share an id.
    params.eventId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // This time is in seconds, while the signature uses milliseconds.
    params.eventTime = m_clock->now().toSecsSinceEpoch();
    params.eventSourceCode = m_source;
    params.eventSourceName = QStringLiteral("source");
    params.eventTypeCode = m_trigger;
    params.eventTypeName = QStringLiteral("trigger");
    params.remark = std::move(remark);
    const SentrexShortResponseModel answer = co_await m_service->call(std::move(params));
    // When no mediator is set, a failed answer is dropped without any effect.
    if (answer.code != SentrexKeys::success && m_mediator) {
        co_await m_mediator->stop(answer.code);
    }
}
