/*
 * Declares one thin service class per API endpoint. Each holds a shared HttpService and has a
 * single coroutine call that returns the parsed answer. None of them has a virtual base, so
 * callers such as the event sender and the mediator hold the concrete type.
 */
#pragma once

#include "sentrex_models.h"

#include "core/data/services/http/http_service.h"

#include <memory>

/** The four calls of the Sentrex API; each hands back the server's answer, whatever its code. */

class AuthorizationServiceImpl
{
public:
    explicit AuthorizationServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<SentrexAuthorizationModel> call(AuthorizationServiceParams params);

private:
    /* This pointer is shared, so one HTTP service serves all four calls when each is built from
       the same pointer. */
    std::shared_ptr<HttpService> m_http;
};

class UpdateTokenServiceImpl
{
public:
    explicit UpdateTokenServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<SentrexAuthorizationModel> call(UpdateTokenServiceParams params);

private:
    std::shared_ptr<HttpService> m_http;
};

class HeartbeatServiceImpl
{
public:
    explicit HeartbeatServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<SentrexShortResponseModel> call();

private:
    std::shared_ptr<HttpService> m_http;
};

class SendEventServiceImpl
{
public:
    explicit SendEventServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<SentrexShortResponseModel> call(SentrexSendEventParams params);

private:
    std::shared_ptr<HttpService> m_http;
};
