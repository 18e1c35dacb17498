/*
 * Coordinates the connection. start reads the on/off setting and the keys, signs and sends the
 * authorization, stores the returned token and then starts token renewal, heartbeat and event
 * sending. stop undoes all three and drops the token. The constructor gives the schedulers and the
 * sender a raw back-pointer, which the destructor clears, so they can call stop() while this
 * object lives. A failure in start becomes a popup exception, and a stop with a failing result
 * code is reported through the notifier.
 */
#include "sentrex_mediator_impl.h"

#include "sentrex_exception.h"
#include "sentrex_keys.h"

#include "core/data/services/http/http_errors.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/data/services/notifiers/app_notifier.h"
#include "core/platform/log_categories.h"

namespace {

QCoro::Task<> removeToken(std::shared_ptr<LocalStorage> storage)
{
    // Errors are only logged, so a failed removal never aborts start or stop.
    try {
        co_await storage->remove(QString::fromLatin1(SentrexKeys::token));
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Sentrex token could not be deleted:" << error.what();
    }
}

/** A schedule that cannot start leaves the connection as it is; the error is the log's. */
QCoro::Task<> startQuietly(std::shared_ptr<SentrexScheduler> scheduler)
{
    try {
        co_await scheduler->start();
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Sentrex schedule not started:" << error.what();
    }
}

// Codes 170021 and 170023 have their own popups, and any other code is reported as
// ConnectionLostError.
std::exception_ptr errorFor(int code)
{
    switch (code) {
    case 170021: return std::make_exception_ptr(TriggerError());
    case 170023: return std::make_exception_ptr(SourceError());
    default: return std::make_exception_ptr(ConnectionLostError());
    }
}

enum class AuthorizeFailure { none, timeout, connection, other };

} // namespace

SentrexMediatorImpl::SentrexMediatorImpl(std::shared_ptr<AuthorizationServiceImpl> authorization,
                                         std::shared_ptr<SentrexScheduler> updateTokenScheduler,
                                         std::shared_ptr<SentrexScheduler> heartbeatScheduler,
                                         std::shared_ptr<SentrexEventSenderServiceImpl> eventSender,
                                         std::shared_ptr<LocalStorage> secureStorage,
                                         std::shared_ptr<AppNotifier> appNotifier, std::shared_ptr<Clock> clock)
    : m_authorization(std::move(authorization))
    , m_updateToken(std::move(updateTokenScheduler))
    , m_heartbeat(std::move(heartbeatScheduler))
    , m_eventSender(std::move(eventSender))
    , m_storage(std::move(secureStorage))
    , m_appNotifier(std::move(appNotifier))
    , m_clock(std::move(clock))
{
    // Each collaborator gets a raw pointer to this object. The destructor clears these again, so
    // none of them calls a destroyed mediator.
    m_updateToken->setMediator(this);
    m_heartbeat->setMediator(this);
    m_eventSender->setMediator(this);
}

SentrexMediatorImpl::~SentrexMediatorImpl()
{
    // Everything is stopped first and the back-pointers cleared after. The token removal starts
    // last and holds its own shared storage pointer.
    stopAll();
    m_updateToken->setMediator(nullptr);
    m_heartbeat->setMediator(nullptr);
    m_eventSender->setMediator(nullptr);
    removeToken(m_storage);
}

void SentrexMediatorImpl::stopAll()
{
    m_updateToken->stop();
    m_heartbeat->stop();
    m_eventSender->cancel();
}

QCoro::Task<bool> SentrexMediatorImpl::start()
{
    const std::optional<bool> enabled = co_await m_storage->get<bool>(QString::fromLatin1(SentrexKeys::enabled));
    // Only an explicit false turns the channel off; a missing setting counts as enabled.
    if (enabled && !*enabled) {
        co_return false;
    }
    const std::optional<QString> accessKey = co_await m_storage->get<QString>(QString::fromLatin1(SentrexKeys::accessKey));
    const std::optional<QString> secretKey = co_await m_storage->get<QString>(QString::fromLatin1(SentrexKeys::secretKey));
    if (!accessKey || accessKey->isEmpty()) {
        throw AccessKeyException();
    }
    if (!secretKey || secretKey->isEmpty()) {
        throw SecretKeyException();
    }

    // The signature covers the current time in milliseconds and is sent together with that same
    // timestamp.
    const SentrexSignature signature = SentrexSignature::make(m_clock->now().toMSecsSinceEpoch(), *secretKey);
    AuthorizationServiceParams params{*accessKey, signature.signature, signature.timestamp};
    SentrexAuthorizationModel answer;
    AuthorizeFailure failure = AuthorizeFailure::none;
    // The handlers only record the kind of failure. C++ does not allow co_await inside a catch
    // block, so the awaited token removal and the popup throw happen after it.
    try {
        answer = co_await m_authorization->call(std::move(params));
    } catch (const HttpTimeoutError &error) {
        qCWarning(lcNotify) << "Sentrex authorization:" << error.what();
        failure = AuthorizeFailure::timeout;
    } catch (const HttpConnectionError &error) {
        qCWarning(lcNotify) << "Sentrex authorization:" << error.what();
        failure = AuthorizeFailure::connection;
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Sentrex authorization:" << error.what();
        failure = AuthorizeFailure::other;
    }
    if (failure != AuthorizeFailure::none) {
        co_await removeToken(m_storage);
        if (failure == AuthorizeFailure::timeout) {
            throw SentrexTimeoutError();
        }
        if (failure == AuthorizeFailure::connection) {
            throw ConnectionError();
        }
        throw UnexpectedError();
    }

    if (answer.code == SentrexKeys::success) {
        // Success without a token would leave every later request unauthenticated.
        if (!answer.data || answer.data->token.isEmpty()) {
            throw UnexpectedError();
        }
        co_await m_storage->set(QString::fromLatin1(SentrexKeys::token), answer.data->token);
        // These calls are not co_awaited, and startQuietly swallows their errors, so a schedule
        // that fails to start does not make start() fail.
        startQuietly(m_updateToken);
        startQuietly(m_heartbeat);
        // Sending becomes possible only after the token is stored.
        co_await m_eventSender->authorize();
        co_return true;
    }
    // Code 170003 maps to the access key popup and 170010 to the secret key popup. Any other code
    // gives UnexpectedError, as does a success that comes without a token.
    if (answer.code == 170003) {
        throw AccessKeyException();
    }
    if (answer.code == 170010) {
        throw SecretKeyException();
    }
    throw UnexpectedError();
}

QCoro::Task<> SentrexMediatorImpl::stop(std::optional<int> code)
{
    // The synchronous stop runs before the first suspension.
    stopAll();
    co_await removeToken(m_storage);
    // A plain stop or the success code stops without reporting anything; stop(170021), for
    // example, stops and then posts a TriggerError.
    if (code && *code != SentrexKeys::success && m_appNotifier) {
        m_appNotifier->addError(errorFor(*code));
    }
}
