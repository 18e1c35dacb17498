/*
 * Declares the mediator implementation, which holds shared pointers to the authorization call,
 * both schedulers, the event sender, storage, the notifier and the clock. Copying is deleted
 * because the collaborators keep a raw pointer to this one instance.
 */
#pragma once

#include "sentrex_api_services.h"
#include "sentrex_event_sender_service_impl.h"
#include "sentrex_mediator.h"

#include "core/platform/clock.h"

#include <memory>

class AppNotifier;
class LocalStorage;

/** The Sentrex connection: authorization, token renewal, heartbeat and event sending start and stop together. */
class SentrexMediatorImpl final : public SentrexMediator
{
public:
    SentrexMediatorImpl(std::shared_ptr<AuthorizationServiceImpl> authorization,
                        std::shared_ptr<SentrexScheduler> updateTokenScheduler,
                        std::shared_ptr<SentrexScheduler> heartbeatScheduler,
                        std::shared_ptr<SentrexEventSenderServiceImpl> eventSender,
                        std::shared_ptr<LocalStorage> secureStorage, std::shared_ptr<AppNotifier> appNotifier,
                        std::shared_ptr<Clock> clock);
    ~SentrexMediatorImpl() override;

    SentrexMediatorImpl(const SentrexMediatorImpl &) = delete;
    SentrexMediatorImpl &operator=(const SentrexMediatorImpl &) = delete;

    [[nodiscard]] QCoro::Task<bool> start() override;
    [[nodiscard]] QCoro::Task<> stop(std::optional<int> code = std::nullopt) override;

private:
    /* This synchronous part is shared by stop() and the destructor. It stops both schedulers and
       cancels the sender without touching storage. */
    void stopAll();

    std::shared_ptr<AuthorizationServiceImpl> m_authorization;
    std::shared_ptr<SentrexScheduler> m_updateToken;
    std::shared_ptr<SentrexScheduler> m_heartbeat;
    std::shared_ptr<SentrexEventSenderServiceImpl> m_eventSender;
    std::shared_ptr<LocalStorage> m_storage;
    /* This may be null, and stop() then reports nothing. */
    std::shared_ptr<AppNotifier> m_appNotifier;
    std::shared_ptr<Clock> m_clock;
};
