/*
 * Configures BaseHttpService for a Sentrex server whose host is kept in the settings store. The
 * domain is read once at construction and then followed through onUpdate; each change rebuilds the
 * base address. Every request gets the stored token as X-Subject-Token, and time-out and
 * connection failures are rethrown with fixed texts. The decorator registers as a store observer
 * in the constructor and unregisters in the destructor.
 */
#include "sentrex_http_decorator.h"

#include "http_errors.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

#include <QLocale>
#include <QPointer>


namespace {

BaseHttpService::Headers sentrexHeaders()
{
    return {
        {QByteArrayLiteral("Accept-Language"), QLocale::system().name().toUtf8()},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json;charset=UTF-8")},
    };
}

} // namespace

SentrexHttpDecorator::SentrexHttpDecorator(std::shared_ptr<LocalStorage> secureStorage, int port,
                                           std::chrono::milliseconds timeout, QObject *parent)
    : BaseHttpService(QUrl(), sentrexHeaders(), timeout, parent)
    , IStorageObserver({QString::fromLatin1(domainKey)})
    , m_storage(std::move(secureStorage))
    , m_port(port)
{
    m_storage->addObserver(this);
    // loadDomain runs without being awaited. Until it sets a domain, the base address stays empty,
    // and post fails with the refusal error.
    loadDomain();
}

SentrexHttpDecorator::~SentrexHttpDecorator()
{
    m_storage->removeObserver(this);
}

QCoro::Task<> SentrexHttpDecorator::loadDomain()
{
    QPointer<SentrexHttpDecorator> self(this);
    std::optional<QString> domain;
    try {
        domain = co_await m_storage->get<QString>(QString::fromLatin1(domainKey));
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Sentrex server address could not be read:" << error.what();
    }
    if (!self) {
        co_return;
    }
    // A write that came while reading is newer than what was read.
    if (domain && m_domain.isEmpty()) {
        // A domain written through onUpdate during the read has already filled m_domain, which is
        // why the check above skips the stale value that was read.
        applyDomain(*domain);
    }
}

void SentrexHttpDecorator::onUpdate(const QString &key, const QVariant &value)
{
    if (key == QLatin1String(domainKey)) {
        applyDomain(value.toString());
    }
}

void SentrexHttpDecorator::applyDomain(const QString &domain)
{
    // The domain is recorded even when it is empty or rejected below. In both cases the previous
    // base address stays in use, and domain() returns the new text.
    m_domain = domain;
    if (domain.isEmpty()) {
        return;
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(domain);
    url.setPort(m_port);
    url.setPath(QStringLiteral("/ecos/api/v1.1"));
    // If QUrl rejects the host, the URL is left invalid or without a host, and the old base
    // address is kept.
    if (!url.isValid() || url.host().isEmpty()) {
        qCWarning(lcNotify) << "Ignoring a Sentrex server address that is not a host name or IP address";
        return;
    }
    setBaseUrl(url);
}

QCoro::Task<QNetworkRequest> SentrexHttpDecorator::prepare(QNetworkRequest request)
{
    // The token is read again for every request, so a newly stored token applies from the next
    // post.
    const std::optional<QString> token = co_await m_storage->get<QString>(QString::fromLatin1(tokenKey));
    if (token && !token->isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("X-Subject-Token"), token->toUtf8());
    }
    co_return request;
}

// Kinds other than these two, such as a plain HttpTransportError, are not caught and propagate
// unchanged.
void SentrexHttpDecorator::mapError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpTimeoutError &) {
        throw HttpTimeoutError(QStringLiteral("Connect timeout (%1 ms)").arg(timeout().count()));
    } catch (const HttpConnectionError &) {
        // Whatever the actual cause (refused, no host name or dropped connection), the caller sees
        // the same fixed refusal text.
        throw HttpConnectionError(QString::fromLatin1(refusedMessage));
    }
}
