#pragma once

#include "http_service.h"

#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <exception>

class QNetworkAccessManager;

/**
 * HttpService on its own QNetworkAccessManager. The limit applies to connecting and to every silence while the
 * answer arrives. Subclasses add per-request headers (`prepare`) and translate transport failures (`mapError`).
 */
class BaseHttpService : public QObject, public HttpService
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    BaseHttpService(QUrl baseUrl, Headers headers, std::chrono::milliseconds timeout, QObject *parent = nullptr);
    ~BaseHttpService() override;

    [[nodiscard]] QCoro::Task<HttpResponseModel> post(HttpRequestModel request) override;

    [[nodiscard]] const QUrl &baseUrl() const { return m_baseUrl; }
    void setBaseUrl(QUrl url) { m_baseUrl = std::move(url); }
    [[nodiscard]] std::chrono::milliseconds timeout() const { return m_timeout; }

protected:
    /** Adds what a request needs just before it is sent. */
    [[nodiscard]] virtual QCoro::Task<QNetworkRequest> prepare(QNetworkRequest request);
    /** Rethrows a transport failure in the form callers expect; the default passes it on unchanged. */
    [[noreturn]] virtual void mapError(std::exception_ptr error);

private:
    QNetworkAccessManager *m_network;
    QUrl m_baseUrl;
    Headers m_headers;
    std::chrono::milliseconds m_timeout;
};
