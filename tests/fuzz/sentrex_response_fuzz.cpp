// Answers of the Sentrex server to the four calls. The first byte picks the call (low seven bits) and the HTTP
// status (high bit: 500, else 200), the rest is the body. Whatever the body, a call either hands back the server's
// answer or fails as an undecodable one; an answer counts as success (code 1000) only when the server wrote that
// code, and a token is only ever one the server sent inside "data".
#include "fuzz_support.h"
#include "http_answer.h"

#include "core/data/services/sentrex/sentrex_api_services.h"

#include "support/finish.h"

namespace {

void expectCode(int code, const QJsonObject &answer)
{
    const QJsonValue written = answer.value(QLatin1String("code"));
    if (code != 0) {
        FuzzSupport::expect(written.isDouble() && written.toDouble() == code, "a code the server did not write");
    }
}

void expectAuthorization(const SentrexAuthorizationModel &model, const QJsonObject &answer)
{
    expectCode(model.code, answer);
    const QJsonValue data = answer.value(QLatin1String("data"));
    FuzzSupport::expect(model.data.has_value() == data.isObject(), "authorization data without a \"data\" object");
    if (model.data && !model.data->token.isEmpty()) {
        FuzzSupport::expectEqual(model.data->token, data.toObject().value(QLatin1String("token")).toString(),
                                 "a token the server did not send");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int status = (data[0] & 0x80) ? 500 : 200;
    const auto http = std::make_shared<HttpAnswer>(status, FuzzSupport::bytes(data + 1, size - 1));
    try {
        switch ((data[0] & 0x7F) % 4) {
        case 0: {
            AuthorizationServiceImpl service(http);
            AuthorizationServiceParams params{QStringLiteral("ak-01"), QStringLiteral("00ff"), QStringLiteral("1")};
            expectAuthorization(finish(service.call(params)), *http->object());
            break;
        }
        case 1: {
            UpdateTokenServiceImpl service(http);
            UpdateTokenServiceParams params{QStringLiteral("00ff"), QStringLiteral("1"), QStringLiteral("tk-01")};
            expectAuthorization(finish(service.call(params)), *http->object());
            break;
        }
        case 2: {
            HeartbeatServiceImpl service(http);
            expectCode(finish(service.call()).code, *http->object());
            break;
        }
        default: {
            SendEventServiceImpl service(http);
            SentrexSendEventParams params{QStringLiteral("5f0c2b1e-0000-4000-8000-000000000000"), 1773000000,
                                          QStringLiteral("7"), QStringLiteral("source"), QStringLiteral("12"),
                                          QStringLiteral("trigger"), QStringLiteral("Rede elétrica")};
            expectCode(finish(service.call(params)).code, *http->object());
            break;
        }
        }
    } catch (const HttpDecodingError &) {
        FuzzSupport::expect(!http->object(), "a JSON object answer refused as undecodable");
    }
    return 0;
}
