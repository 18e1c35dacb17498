#pragma once

#include "core/data/services/http/http_errors.h"
#include "core/data/services/http/http_service.h"

#include <QJsonDocument>

/**
 * An HTTP peer that answers every request with one status and one body, decoded the way the application's HTTP
 * client decodes a body: a JSON object, or HttpDecodingError for anything else.
 */
class HttpAnswer : public HttpService
{
public:
    HttpAnswer(int status, QByteArray body) : m_status(status), m_body(std::move(body)) {}

    [[nodiscard]] QCoro::Task<HttpResponseModel> post(HttpRequestModel request) override
    {
        requests.append(std::move(request));
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(m_body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            throw HttpDecodingError(QStringLiteral("The answer (HTTP %1) is not a JSON object").arg(m_status));
        }
        co_return HttpResponseModel{m_status, document.object()};
    }

    /** The body as the client would read it; none when it is not a JSON object. */
    [[nodiscard]] std::optional<QJsonObject> object() const
    {
        const QJsonDocument document = QJsonDocument::fromJson(m_body);
        return document.isObject() ? std::optional(document.object()) : std::nullopt;
    }

    QList<HttpRequestModel> requests;

private:
    int m_status;
    QByteArray m_body;
};
