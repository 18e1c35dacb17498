#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/** One POST: a path appended to the client's base address and an optional JSON body. */
struct HttpRequestModel {
    QString path;
    std::optional<QJsonObject> data;
};

/** An answer of any HTTP status with its decoded JSON object. */
struct HttpResponseModel {
    int code = 404;
    QJsonObject data;
};
