#pragma once

#include "sentrex_api_services.h"
#include "sentrex_mediator.h"

#include "core/platform/clock.h"

#include <memory>

class LocalStorage;

/** Pushes events as alarms of the configured input; does nothing until the connection has been authorized. */
class SentrexEventSenderServiceImpl
{
public:
    SentrexEventSenderServiceImpl(std::shared_ptr<LocalStorage> secureStorage, std::shared_ptr<Clock> clock,
                                  std::shared_ptr<SendEventServiceImpl> service);

    /** Loads trigger and source and allows sending. */
    [[nodiscard]] QCoro::Task<> authorize();
    /** Forbids sending and forgets trigger and source. */
    void cancel();
    /** Pushes one event with `remark`; transport failures are thrown to the caller. */
    [[nodiscard]] QCoro::Task<> call(QString remark);

    void setMediator(SentrexMediator *mediator) { m_mediator = mediator; }
    [[nodiscard]] bool isAuthorized() const { return m_authorized; }

private:
    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<SendEventServiceImpl> m_service;
    SentrexMediator *m_mediator = nullptr;
    bool m_authorized = false;
    QString m_trigger;
    QString m_source;
};
