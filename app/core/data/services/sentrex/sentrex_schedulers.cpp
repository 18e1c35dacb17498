/*
 * Two cron-driven jobs keep a Sentrex session alive. One renews the token every twenty minutes,
 * signing the current time with the stored secret key and saving each new token. The other sends a
 * heartbeat. Both follow the same pattern: start cancels any earlier job and schedules run, and
 * stop cancels it. A non-success code from the server is passed to the mediator's stop, while
 * thrown errors are only logged. Without a mediator set, failure codes are ignored.
 */
#include "sentrex_schedulers.h"

#include "sentrex_exception.h"
#include "sentrex_keys.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

UpdateTokenScheduler::UpdateTokenScheduler(std::shared_ptr<CronScheduler> cron, std::shared_ptr<Clock> clock,
                                           std::shared_ptr<LocalStorage> secureStorage,
                                           std::shared_ptr<UpdateTokenServiceImpl> service)
    : m_cron(std::move(cron)), m_clock(std::move(clock)), m_storage(std::move(secureStorage)), m_service(std::move(service))
{
}

UpdateTokenScheduler::~UpdateTokenScheduler()
{
    stop();
}

QCoro::Task<> UpdateTokenScheduler::start()
{
    // Cancelling first stops the old job from firing with stale keys while the storage reads are
    // awaited. If a check below then throws, the scheduler is left stopped.
    stop();
    const std::optional<QString> secretKey = co_await m_storage->get<QString>(QString::fromLatin1(SentrexKeys::secretKey));
    const std::optional<QString> token = co_await m_storage->get<QString>(QString::fromLatin1(SentrexKeys::token));
    // The secret key is checked first, so when both values are missing the caller gets
    // SecretKeyException.
    if (!secretKey || secretKey->isEmpty()) {
        throw SecretKeyException();
    }
    if (!token || token->isEmpty()) {
        throw AccessKeyException();
    }
    // Kept in members so that run signs and renews without reading storage on every tick.
    m_secretKey = *secretKey;
    m_token = *token;
    // A start that overlapped another one keeps a single job.
    stop();
    CronSchedule when;
    when.seconds = CronField::value(0);
    when.minutes = CronField::every(20);
    // The job captures this; the destructor's stop cancels it.
    m_job = m_cron->schedule(when, [this] { return run(); });
}

void UpdateTokenScheduler::stop()
{
    if (m_job != 0) {
        m_cron->cancel(m_job);
        m_job = 0;
    }
}

QCoro::Task<> UpdateTokenScheduler::run()
{
    // Each renewal signs a fresh timestamp, so no signature is reused across runs.
    const SentrexSignature signature = SentrexSignature::make(m_clock->now().toMSecsSinceEpoch(), m_secretKey);
    UpdateTokenServiceParams params{signature.signature, signature.timestamp, m_token};
    SentrexAuthorizationModel answer;
    try {
        answer = co_await m_service->call(std::move(params));
    } catch (const std::exception &error) {
        // The next renewal tries again.
        qCWarning(lcNotify) << "Sentrex token renewal failed:" << error.what();
        co_return;
    }
    // A success code with no data or an empty token falls through both branches: the old token is
    // kept and nothing is stopped.
    if (answer.code == SentrexKeys::success && answer.data && !answer.data->token.isEmpty()) {
        // Later renewals present the newest token: the one read at start may no longer be valid.
        m_token = answer.data->token;
        // Persisted so that a later start reads the newest token rather than the one it replaced.
        co_await m_storage->set(QString::fromLatin1(SentrexKeys::token), m_token);
        co_return;
    }
    if (answer.code != SentrexKeys::success && m_mediator) {
        co_await m_mediator->stop(answer.code);
    }
}

HeartbeatScheduler::HeartbeatScheduler(std::shared_ptr<CronScheduler> cron, std::shared_ptr<HeartbeatServiceImpl> service)
    : m_cron(std::move(cron)), m_service(std::move(service))
{
}

HeartbeatScheduler::~HeartbeatScheduler()
{
    stop();
}

QCoro::Task<> HeartbeatScheduler::start()
{
    stop();
    CronSchedule when;
    when.seconds = CronField::every(30);
    m_job = m_cron->schedule(when, [this] { return run(); });
    // Needed so the function is a coroutine even though it awaits nothing.
    co_return;
}

void HeartbeatScheduler::stop()
{
    if (m_job != 0) {
        m_cron->cancel(m_job);
        m_job = 0;
    }
}

QCoro::Task<> HeartbeatScheduler::run()
{
    SentrexShortResponseModel answer;
    try {
        // Transport errors are only logged here; the next tick at the following half minute tries
        // again.
        answer = co_await m_service->call();
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Sentrex heartbeat failed:" << error.what();
        co_return;
    }
    if (answer.code != SentrexKeys::success && m_mediator) {
        co_await m_mediator->stop(answer.code);
    }
}
