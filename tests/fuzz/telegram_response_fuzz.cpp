// Answers of the Bot API to the three calls the application makes. The first byte picks the call (low seven bits)
// and the HTTP status (high bit: 401, else 200), the rest is the body. getMe names a bot only from an answer that
// has its identity; getUpdates registers exactly the chat the answer names, and that chat survives the stored
// form; sendMessage never fails on an answer.
#include "fuzz_support.h"
#include "http_answer.h"

#include "core/data/services/telegram/decode_telegram_bots.h"
#include "core/data/services/telegram/telegram_bot_api.h"
#include "core/data/services/telegram/telegram_exception.h"

#include "support/finish.h"

#include <QJsonArray>

namespace {

const QString kToken = QStringLiteral("123456789:AAHdqTcvCH1vGWJxfSeofSAs0K5PALDsaw");
const QString kUsername = QStringLiteral("voltara_alertas_bot");

void getMe(const std::shared_ptr<HttpAnswer> &http, int status)
{
    TelegramGetBotServiceImpl service(http);
    try {
        const TelegramBotModel bot = finish(service.call(kToken));
        const QJsonObject result = http->object()->value(QLatin1String("result")).toObject();
        FuzzSupport::expect(status == 200, "a bot named by an answer that is not a 200");
        FuzzSupport::expect(result.value(QLatin1String("id")).isDouble(), "a bot named by an answer without an id");
        FuzzSupport::expectEqual(bot.username, result.value(QLatin1String("username")).toString(),
                                 "the bot's name is not the answer's");
    } catch (const InvalidTokenError &) {
    } catch (const HttpDecodingError &) {
    }
}

void getUpdates(const std::shared_ptr<HttpAnswer> &http, int status)
{
    TelegramGetChatServiceImpl service(http);
    try {
        const ChatModel chat = finish(service.call(kToken, kUsername));
        FuzzSupport::expect(status == 200, "a chat taken from an answer that is not a 200");
        const QJsonValue named = http->object()->value(QLatin1String("result")).toArray().at(0).toObject()
                                     .value(QLatin1String("message")).toObject()
                                     .value(QLatin1String("chat")).toObject().value(QLatin1String("id"));
        FuzzSupport::expect(named.isDouble() && static_cast<double>(chat.id) == named.toDouble(),
                            "the chat registered is not the chat the answer names");
        FuzzSupport::expectEqual(chat.username, kUsername, "the chat lost the bot's name");
        // What registration stores must read back as the same bot.
        const QList<BotModel> bots{{kToken, chat}};
        FuzzSupport::expect(DecodeTelegramBots(EncodeTelegramBots(bots)) == bots, "a stored bot reads back different");
    } catch (const InvalidTokenError &) {
    } catch (const ChatNotStartedError &) {
    } catch (const HttpDecodingError &) {
    }
}

void sendMessage(const std::shared_ptr<HttpAnswer> &http)
{
    TelegramSendMessageServiceImpl service(http);
    finish(service.call(987654321, QStringLiteral("Evento do UPS"), kToken));
    FuzzSupport::expect(http->requests.size() == 1, "a message was not sent exactly once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int call = (data[0] & 0x7F) % 3;
    const int status = (data[0] & 0x80) ? 401 : 200;
    const auto http = std::make_shared<HttpAnswer>(status, FuzzSupport::bytes(data + 1, size - 1));
    switch (call) {
    case 0: getMe(http, status); break;
    case 1: getUpdates(http, status); break;
    default: sendMessage(http); break;
    }
    return 0;
}
