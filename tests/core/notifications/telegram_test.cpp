// The Telegram channel against a local Bot API server: registration with its refusals, the stored bots, and the
// notifier's messages.
#include "local_http_peer.h"

#include "core/data/services/http/http_errors.h"
#include "core/data/services/http/telegram_http_decorator.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/telegram/create_telegram_bot_service_impl.h"
#include "core/data/services/telegram/decode_telegram_bots.h"
#include "core/data/services/telegram/load_telegram_service_impl.h"
#include "core/data/services/telegram/save_telegram_service_impl.h"
#include "core/data/services/telegram/telegram_exception.h"
#include "core/data/services/telegram/telegram_keys.h"
#include "core/data/services/telegram/telegram_notifier.h"

#include "support/finish.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

/** A Bot API that knows one bot per token and the updates its user has sent. */
struct FakeBotApi {
    // Tokens absent from this map are refused with 401 whatever method is asked.
    QHash<QString, QString> usernames;     // token -> bot user name
    QHash<QString, QJsonArray> updates;    // token -> pending updates

    std::optional<PeerAnswer> answer(const RecordedRequest &request) const
    {
        // A path such as "/bot111:AAA/getMe" gives token "111:AAA" and method "getMe"; section(…,
        // 1) keeps everything after the first slash.
        const QString path = request.path.mid(4); // after "/bot"
        const QString token = path.section(QLatin1Char('/'), 0, 0);
        const QString method = path.section(QLatin1Char('/'), 1);
        if (!usernames.contains(token)) {
            return jsonAnswer(401, {{"ok", false}, {"description", "Unauthorized"}});
        }
        if (method == QLatin1String("getMe")) {
            return jsonAnswer(200, {{"ok", true},
                                    {"result", QJsonObject{{"id", 77}, {"first_name", "Voltara"},
                                                           {"username", usernames.value(token)}}}});
        }
        if (method == QLatin1String("getUpdates")) {
            return jsonAnswer(200, {{"ok", true}, {"result", updates.value(token)}});
        }
        // Every other method, sendMessage included, succeeds with a message id.
        return jsonAnswer(200, {{"ok", true}, {"result", QJsonObject{{"message_id", 1}}}});
    }
};

// One getUpdates result holding a "/start" message from the given chat; the id is a QJsonValue so
// tests can pass numbers that are not whole 64-bit integers.
QJsonArray messageFrom(const QJsonValue &chatId)
{
    return {QJsonObject{{"update_id", 1}, {"message", QJsonObject{{"chat", QJsonObject{{"id", chatId}}}, {"text", "/start"}}}}};
}

// api is declared before peer, so it is built first and destroyed last, and peer's handler can
// always reach it; secure and local have separate in-memory backends.
class TelegramChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only this token is known to the fake API, and no updates exist until a test adds them.
        api.usernames.insert(QStringLiteral("111:AAA"), QStringLiteral("VoltaraBot"));
        // sendMessage is shared by the registration service and the tests, so welcome messages and
        // notifications both reach the same peer.
        http = std::make_shared<TelegramHttpDecorator>(peer.url());
        sendMessage = std::make_shared<TelegramSendMessageServiceImpl>(http);
        create = std::make_shared<CreateTelegramBotServiceImpl>(
            secure, std::make_shared<TelegramGetBotServiceImpl>(http), std::make_shared<TelegramGetChatServiceImpl>(http),
            sendMessage);
    }

    QList<BotModel> storedBots()
    {
        // A missing list decodes as no bots.
        const auto stored = finish(secure->getList(QString::fromLatin1(TelegramKeys::botList)));
        return DecodeTelegramBots(stored.value_or(QStringList()));
    }

    // Replaces the whole stored list with bots 900:BBB, 901:BBB, … having chat ids 1000, 1001, …;
    // a count of 0 stores an empty list.
    void storeBots(int count)
    {
        QList<BotModel> bots;
        for (int i = 0; i < count; ++i) {
            bots.append({QStringLiteral("%1:BBB").arg(900 + i), {1000 + i, QStringLiteral("Bot%1").arg(i)}});
        }
        finish(secure->setList(QString::fromLatin1(TelegramKeys::botList), EncodeTelegramBots(bots)));
    }

    // Keeps only sendMessage requests, so getMe and getUpdates calls made during registration are
    // ignored.
    QList<RecordedRequest> sent() const
    {
        QList<RecordedRequest> messages;
        for (const RecordedRequest &request : peer.requests) {
            if (request.path.endsWith(QLatin1String("/sendMessage"))) {
                messages.append(request);
            }
        }
        return messages;
    }

    FakeBotApi api;
    LocalHttpPeer peer{[this](const RecordedRequest &request) { return api.answer(request); }};
    std::shared_ptr<SecureStorage> secure = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
    std::shared_ptr<SecureStorage> local = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
    std::shared_ptr<TelegramHttpDecorator> http;
    std::shared_ptr<TelegramSendMessageServiceImpl> sendMessage;
    std::shared_ptr<CreateTelegramBotServiceImpl> create;
};

TEST_F(TelegramChannel, RegistrationIsRefusedBeforeAnyRequest)
{
    storeBots(1);
    // 900:BBB is the token written by storeBots(1), so it counts as a duplicate.
    EXPECT_THROW(finish(create->call(QStringLiteral("900:BBB"), QStringLiteral("Bot0"))), DuplicateBotError);
    // A token that would change the request path never reaches the server.
    EXPECT_THROW(finish(create->call(QStringLiteral("111:AAA/../x"), QStringLiteral("VoltaraBot"))), InvalidTokenError);
    // Four stored bots are enough to refuse another registration, even for a token the API knows.
    storeBots(4);
    EXPECT_THROW(finish(create->call(QStringLiteral("111:AAA"), QStringLiteral("VoltaraBot"))), BotLimitError);
    // All three refusals above happen before any HTTP request is made.
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST_F(TelegramChannel, RegistrationChecksTokenUserNameAndStartedChat)
{
    // The checks come in order: unknown token gives 401, then the user name is compared
    // case-sensitively, then no pending updates means no started chat.
    EXPECT_THROW(finish(create->call(QStringLiteral("222:ZZZ"), QStringLiteral("VoltaraBot"))), InvalidTokenError);
    EXPECT_THROW(finish(create->call(QStringLiteral("111:AAA"), QStringLiteral("voltarabot"))), InvalidBotUsernameError);
    EXPECT_THROW(finish(create->call(QStringLiteral("111:AAA"), QStringLiteral("VoltaraBot"))), ChatNotStartedError);
    // An answer whose chat id is not a whole number of 64 bits names no chat either: it must not become chat 0.
    for (const QJsonValue &id : {QJsonValue(6.5e67), QJsonValue(12.5)}) {
        api.updates.insert(QStringLiteral("111:AAA"), messageFrom(id));
        EXPECT_THROW(finish(create->call(QStringLiteral("111:AAA"), QStringLiteral("VoltaraBot"))), ChatNotStartedError);
    }
    EXPECT_TRUE(storedBots().isEmpty());
    EXPECT_TRUE(sent().isEmpty());

    // 5551234567 is larger than 2147483647, so this shows the chat id stays a 64-bit value end to
    // end.
    api.updates.insert(QStringLiteral("111:AAA"), messageFrom(qint64(5551234567)));
    const BotModel bot = finish(create->call(QStringLiteral("111:AAA"), QStringLiteral("VoltaraBot")));
    EXPECT_EQ(bot, (BotModel{QStringLiteral("111:AAA"), {5551234567, QStringLiteral("VoltaraBot")}}));
    EXPECT_EQ(storedBots(), QList<BotModel>{bot});
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent().at(0).path, QStringLiteral("/bot111:AAA/sendMessage"));
    // A successful registration sends exactly one fixed welcome text to the discovered chat.
    EXPECT_EQ(sent().at(0).json(), (QJsonObject{{"chat_id", qint64(5551234567)}, {"text", "Seja Bem-vindo ao Bot Zorvantel"}}));
}

TEST_F(TelegramChannel, EachEventGoesToEveryBotInOrderWithTheValueFilledIn)
{
    api.usernames.insert(QStringLiteral("333:CCC"), QStringLiteral("Second"));
    storeBots(0);
    // The notifier is built while the list is empty, yet both bots written afterwards receive the
    // message, so the list is read at send time.
    TelegramNotifier notifier(secure, sendMessage);
    finish(secure->setList(QString::fromLatin1(TelegramKeys::botList),
                           EncodeTelegramBots({{QStringLiteral("111:AAA"), {10, QStringLiteral("VoltaraBot")}},
                                               {QStringLiteral("333:CCC"), {20, QStringLiteral("Second")}}})));

    // The event value "42" is filled into the text as the number of minutes.
    finish(notifier.send(Event(EventType::testSuccess, QStringLiteral("42"))));

    const QString text = QStringLiteral("Evento concluído!\nO evento de Testar bateria por 42 minutos foi concluído.");
    // One request per stored bot, in the order the bots are stored.
    ASSERT_EQ(sent().size(), 2);
    EXPECT_EQ(sent().at(0).path, QStringLiteral("/bot111:AAA/sendMessage"));
    EXPECT_EQ(sent().at(0).json(), (QJsonObject{{"chat_id", 10}, {"text", text}}));
    EXPECT_EQ(sent().at(1).path, QStringLiteral("/bot333:CCC/sendMessage"));
    EXPECT_EQ(sent().at(1).json(), (QJsonObject{{"chat_id", 20}, {"text", text}}));
}

TEST_F(TelegramChannel, DeletingTheOnlyBotAndUndoingRestoresItsMessages)
{
    const BotModel bot{QStringLiteral("111:AAA"), {10, QStringLiteral("VoltaraBot")}};
    SaveTelegramServiceImpl save(local, secure);
    // Saving through both storages; an empty bot list is then saved to delete the only bot.
    ASSERT_TRUE(finish(save.call({true, {bot}})).has_value());
    TelegramNotifier notifier(secure, sendMessage);

    ASSERT_TRUE(finish(save.call({true, {}})).has_value());
    finish(notifier.send(Event(EventType::gridFailure)));
    // With no bots stored, sending makes no request.
    EXPECT_TRUE(sent().isEmpty());

    ASSERT_TRUE(finish(save.call({true, {bot}})).has_value());
    finish(notifier.send(Event(EventType::gridFailure)));
    // Saving the bot again restores delivery for the same notifier.
    EXPECT_EQ(sent().size(), 1);

    LoadTelegramServiceImpl load(local, secure);
    // Loading afterwards reports no error, the restored model, and the default alert selection.
    const TelegramPageData page = finish(load.call());
    EXPECT_FALSE(page.error.has_value());
    EXPECT_EQ(page.model, (TelegramModel{true, {bot}}));
    EXPECT_EQ(page.alerts, AlertSelection::defaults());
}

TEST_F(TelegramChannel, UnreachableApiIsATransportFailure)
{
    // closedPort() gives a port with no listener, so every request fails to connect.
    auto unreachable = std::make_shared<TelegramHttpDecorator>(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    TelegramNotifier notifier(secure, std::make_shared<TelegramSendMessageServiceImpl>(unreachable));
    finish(secure->setList(QString::fromLatin1(TelegramKeys::botList),
                           EncodeTelegramBots({{QStringLiteral("111:AAA"), {10, QStringLiteral("VoltaraBot")}}})));
    // The connection failure propagates out of send() as TransportError.
    EXPECT_THROW(finish(notifier.send(Event(EventType::gridFailure))), TransportError);
}

} // namespace
