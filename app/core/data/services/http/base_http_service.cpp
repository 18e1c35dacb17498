/*
 * Sends JSON POSTs to one base address through its own QNetworkAccessManager and turns each reply
 * into an HttpResponseModel. post builds the request from the base address, the fixed headers and
 * the time-out, and lets prepare adjust it. It then waits for the reply and sorts network failures
 * into time-out, connection or general transport errors, all passed through mapError. Any HTTP
 * status whose body is a JSON object comes back as a response; any other body throws
 * HttpDecodingError.
 */
#include "base_http_service.h"

#include "http_errors.h"

#include "core/platform/log_categories.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <QCoroNetworkReply>

#include <memory>

namespace {

// Deletion goes through the event loop. The manager does not delete replies itself, because
// auto-delete is switched off in the constructor.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

bool isTimeout(QNetworkReply::NetworkError error)
{
    // A transfer time-out aborts the reply, which Qt reports as a cancelled operation.
    return error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
}

bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

} // namespace

BaseHttpService::BaseHttpService(QUrl baseUrl, Headers headers, std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_baseUrl(std::move(baseUrl))
    , m_headers(std::move(headers))
    , m_timeout(timeout)
{
    // With auto-delete off, the reply stays readable after finished until the ReplyDeleter in post
    // releases it.
    m_network->setAutoDeleteReplies(false);
}

BaseHttpService::~BaseHttpService() = default;

QCoro::Task<QNetworkRequest> BaseHttpService::prepare(QNetworkRequest request)
{
    co_return request;
}

void BaseHttpService::mapError(std::exception_ptr error)
{
    std::rethrow_exception(error);
}

QCoro::Task<HttpResponseModel> BaseHttpService::post(HttpRequestModel request)
{
    QPointer<BaseHttpService> self(this);
    // mapError never returns, so an empty or invalid base address ends the call here with a
    // connection error.
    if (!m_baseUrl.isValid() || m_baseUrl.isEmpty()) {
        mapError(std::make_exception_ptr(HttpConnectionError(QStringLiteral("No server address is set"))));
    }
    QNetworkRequest networkRequest(QUrl(m_baseUrl.toString() + request.path));
    for (const auto &[name, value] : std::as_const(m_headers)) {
        networkRequest.setRawHeader(name, value);
    }
    // A Content-Type among the fixed headers takes precedence; otherwise plain JSON is declared.
    if (!networkRequest.hasRawHeader("Content-Type")) {
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }
    networkRequest.setTransferTimeout(static_cast<int>(m_timeout.count()));
    // Redirects are not followed. A 3xx answer comes back like any other status, as long as its
    // body is a JSON object.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    networkRequest = co_await prepare(std::move(networkRequest));
    // prepare may suspend, and the service could be destroyed meanwhile; m_network must not be
    // used after that.
    if (!self) {
        throw HttpTransportError(QStringLiteral("HTTP client closed"));
    }

    QByteArray body;
    if (request.data) {
        body = QJsonDocument(*request.data).toJson(QJsonDocument::Compact);
    }
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network->post(networkRequest, body));
    // The negative value sets no wait limit of its own, so the transfer time-out set above is what
    // bounds this wait.
    co_await qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(-1));

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Only a failure with no HTTP status counts as a transport failure. An error reply that does
    // carry a status, such as 500, goes on to be decoded.
    if (!status.isValid() && error != QNetworkReply::NoError) {
        // The reply's own error text may quote the address, which can hold a secret: keep to the kind.
        qCDebug(lcNotify) << "HTTP request failed with network error" << error;
        if (!self) {
            throw HttpTransportError(QStringLiteral("HTTP client closed"));
        }
        // Each mapError call throws, so the checks run in order and only the first matching kind
        // is raised.
        if (isTimeout(error)) {
            mapError(std::make_exception_ptr(HttpTimeoutError(
                QStringLiteral("No answer within %1 ms").arg(m_timeout.count()))));
        }
        if (isConnectionFailure(error)) {
            mapError(std::make_exception_ptr(HttpConnectionError(QStringLiteral("Connection failed (%1)").arg(error))));
        }
        mapError(std::make_exception_ptr(HttpTransportError(QStringLiteral("Network error %1").arg(error))));
    }

    HttpResponseModel response;
    // Without a status attribute, the response keeps the model's default code of 404.
    if (status.isValid()) {
        response.code = status.toInt();
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    // An empty body fails here as well, for example a 204 with no content.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        throw HttpDecodingError(QStringLiteral("The answer (HTTP %1) is not a JSON object").arg(response.code));
    }
    response.data = document.object();
    co_return response;
}
