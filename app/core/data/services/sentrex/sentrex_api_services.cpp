/*
 * Each call posts to one fixed API path, sends its parameters as the JSON body and parses the
 * answer's body into a result model. The result code in the answer is not checked here, and any
 * error that the HTTP service throws passes straight to the caller.
 */
#include "sentrex_api_services.h"

QCoro::Task<SentrexAuthorizationModel> AuthorizationServiceImpl::call(AuthorizationServiceParams params)
{
    HttpRequestModel request{QStringLiteral("/account/authorize"), params.toJson()};
    const HttpResponseModel response = co_await m_http->post(std::move(request));
    co_return SentrexAuthorizationModel::fromJson(response.data);
}

QCoro::Task<SentrexAuthorizationModel> UpdateTokenServiceImpl::call(UpdateTokenServiceParams params)
{
    HttpRequestModel request{QStringLiteral("/account/token/update"), params.toJson()};
    const HttpResponseModel response = co_await m_http->post(std::move(request));
    co_return SentrexAuthorizationModel::fromJson(response.data);
}

QCoro::Task<SentrexShortResponseModel> HeartbeatServiceImpl::call()
{
    // The body is std::nullopt, so the heartbeat posts no JSON parameters.
    HttpRequestModel request{QStringLiteral("/account/heartbeat"), std::nullopt};
    const HttpResponseModel response = co_await m_http->post(std::move(request));
    co_return SentrexShortResponseModel::fromJson(response.data);
}

QCoro::Task<SentrexShortResponseModel> SendEventServiceImpl::call(SentrexSendEventParams params)
{
    HttpRequestModel request{QStringLiteral("/bridge/event/push"), params.toJson()};
    const HttpResponseModel response = co_await m_http->post(std::move(request));
    co_return SentrexShortResponseModel::fromJson(response.data);
}
