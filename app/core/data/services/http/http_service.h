#pragma once

#include "http_models.h"

#include <QCoroTask>

/** POSTs JSON to one configured peer. Every HTTP status comes back as a response; only transport failures throw. */
class HttpService
{
public:
    virtual ~HttpService() = default;

    [[nodiscard]] virtual QCoro::Task<HttpResponseModel> post(HttpRequestModel request) = 0;
};
