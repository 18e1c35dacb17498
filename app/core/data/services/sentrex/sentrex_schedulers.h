/*
 * Declares the two SentrexScheduler implementations the mediator drives. start is asynchronous,
 * while stop is synchronous and only cancels the cron job. Each class holds the id of its
 * scheduled job, with 0 meaning none, and isRunning reads that id.
 */
#pragma once

#include "sentrex_api_services.h"
#include "sentrex_mediator.h"

#include "core/platform/clock.h"
#include "core/platform/cron_scheduler.h"

#include <memory>

class LocalStorage;

/** Renews the token at minutes 0, 20 and 40 of every hour. */
class UpdateTokenScheduler final : public SentrexScheduler
{
public:
    UpdateTokenScheduler(std::shared_ptr<CronScheduler> cron, std::shared_ptr<Clock> clock,
                         std::shared_ptr<LocalStorage> secureStorage, std::shared_ptr<UpdateTokenServiceImpl> service);
    ~UpdateTokenScheduler() override;

    /** Throws SecretKeyException without a secret key, AccessKeyException without a token. */
    [[nodiscard]] QCoro::Task<> start() override;
    void stop() override;
    /* Only stored, not owned; a null mediator makes run ignore non-success codes. */
    void setMediator(SentrexMediator *mediator) override { m_mediator = mediator; }
    [[nodiscard]] bool isRunning() const override { return m_job != 0; }

private:
    QCoro::Task<> run();

    std::shared_ptr<CronScheduler> m_cron;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<UpdateTokenServiceImpl> m_service;
    SentrexMediator *m_mediator = nullptr;
    /* 0 when nothing is scheduled; stop resets it to 0 after cancelling. */
    CronScheduler::JobId m_job = 0;
    QString m_secretKey;
    /* Starts as the stored token and is replaced by each token that a successful renewal returns. */
    QString m_token;
};

/** Tells the server the client is alive at seconds 0 and 30 of every minute. */
class HeartbeatScheduler final : public SentrexScheduler
{
public:
    HeartbeatScheduler(std::shared_ptr<CronScheduler> cron, std::shared_ptr<HeartbeatServiceImpl> service);
    ~HeartbeatScheduler() override;

    [[nodiscard]] QCoro::Task<> start() override;
    void stop() override;
    void setMediator(SentrexMediator *mediator) override { m_mediator = mediator; }
    [[nodiscard]] bool isRunning() const override { return m_job != 0; }

private:
    QCoro::Task<> run();

    std::shared_ptr<CronScheduler> m_cron;
    std::shared_ptr<HeartbeatServiceImpl> m_service;
    SentrexMediator *m_mediator = nullptr;
    /* 0 when no heartbeat job is scheduled; start replaces any earlier id after cancelling it. */
    CronScheduler::JobId m_job = 0;
};
