// The Sentrex client against a local server: authorization and its errors, the schedules in virtual time, event
// pushes, the connection test, and a secret key that never leaves the computer.
#include "local_http_peer.h"

#include "core/data/services/http/sentrex_http_decorator.h"
#include "core/data/services/local_storage/encryption_utils.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/notifiers/app_notifier.h"
#include "core/data/services/sentrex/sentrex_exception.h"
#include "core/data/services/sentrex/sentrex_keys.h"
#include "core/data/services/sentrex/sentrex_mediator_impl.h"
#include "core/data/services/sentrex/sentrex_notifier.h"
#include "core/data/services/sentrex/sentrex_schedulers.h"
#include "core/data/services/sentrex/test_connection_service_impl.h"
#include "core/platform/manual_clock.h"
#include "core/platform/system_clock.h"

#include "support/finish.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// TearDown checks that this value never appears in any request body or header.
const QString secretKey = QStringLiteral("s3cr3t-signing-key");

/** The server's answers, changed by the tests. */
struct FakeSentrex {
    // A code of 1000 is what the client accepts as success in these tests; every other code set
    // here is a refusal.
    int authorizeCode = 1000;
    bool authorizeSilently = false;
    int heartbeatCode = 1000;
    int pushCode = 1000;
    int updateCode = 1000;

    std::optional<PeerAnswer> answer(const RecordedRequest &request) const
    {
        // Strips the /ecos/api/v1.1 prefix the decorator adds, so routes compare as bare paths.
        const QString path = request.path.mid(QStringLiteral("/ecos/api/v1.1").size());
        if (path == QLatin1String("/account/authorize")) {
            if (authorizeSilently) {
                // Staying silent makes the client hit its own timeout during authorization.
                return std::nullopt;
            }
            return jsonAnswer(200, {{"code", authorizeCode}, {"desc", "x"},
                                    {"data", QJsonObject{{"token", "tok-1"}, {"duration", "3600"}}}});
        }
        if (path == QLatin1String("/account/token/update")) {
            return jsonAnswer(200, {{"code", updateCode}, {"desc", "x"},
                                    {"data", QJsonObject{{"token", "tok-2"}, {"duration", "3600"}}}});
        }
        if (path == QLatin1String("/account/heartbeat")) {
            return jsonAnswer(200, {{"code", heartbeatCode}, {"desc", "x"}});
        }
        // Any other path, such as the event push, gets pushCode.
        return jsonAnswer(200, {{"code", pushCode}, {"desc", "x"}});
    }
};

// Turns a published error into its title, with a fixed marker for other exception types so a wrong
// type shows up in the comparison.
QString titleOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SentrexException &e) {
        return e.title();
    } catch (...) {
        return QStringLiteral("(not a Sentrex error)");
    }
}

class SentrexClient : public ::testing::Test
{
protected:
    // Settings are stored before build() so the services start with a domain, both keys and the
    // event codes; the timeout is five seconds.
    void SetUp() override
    {
        set(SentrexKeys::domain, QStringLiteral("127.0.0.1"));
        set(SentrexKeys::accessKey, QStringLiteral("access-1"));
        set(SentrexKeys::secretKey, secretKey);
        set(SentrexKeys::trigger, QStringLiteral("T-9"));
        set(SentrexKeys::source, QStringLiteral("S-4"));
        build(std::chrono::seconds(5));
        // Every error the app notifier publishes is kept as its title in errors, in the order
        // published.
        QObject::connect(appNotifier.get(), &AppNotifier::errorPublished,
                         [this](const std::exception_ptr &error) { errors.append(titleOf(error)); });
    }

    // Rebuilds the whole service chain around one HTTP decorator with the given timeout; the
    // schedulers share the one cron and manual clock, so advancing the clock drives both
    // schedules.
    void build(std::chrono::milliseconds timeout)
    {
        // Drops the old mediator before the services it holds are replaced.
        mediator.reset();
        http = std::make_shared<SentrexHttpDecorator>(storage, peer.port(), timeout);
        heartbeat = std::make_shared<HeartbeatServiceImpl>(http);
        updateToken = std::make_shared<UpdateTokenScheduler>(cron, clock, storage,
                                                             std::make_shared<UpdateTokenServiceImpl>(http));
        heartbeats = std::make_shared<HeartbeatScheduler>(cron, heartbeat);
        sender = std::make_shared<SentrexEventSenderServiceImpl>(storage, clock, std::make_shared<SendEventServiceImpl>(http));
        mediator = std::make_shared<SentrexMediatorImpl>(std::make_shared<AuthorizationServiceImpl>(http), updateToken,
                                                         heartbeats, sender, storage, appNotifier, clock);
    }

    // Runs after each test over every recorded request: the secret key may only go out as an HMAC
    // signature, never as plain text.
    void TearDown() override
    {
        for (const RecordedRequest &request : peer.requests) {
            SCOPED_TRACE(request.path.toStdString());
            EXPECT_FALSE(request.body.contains(secretKey.toUtf8()));
            for (const QByteArray &value : request.headers) {
                EXPECT_FALSE(value.contains(secretKey.toUtf8()));
            }
        }
    }

    void set(const char *key, const QVariant &value) { finish(storage->set(QString::fromLatin1(key), value)); }
    // An empty optional means no token is stored.
    std::optional<QString> token() { return finish(storage->get<QString>(QString::fromLatin1(SentrexKeys::token))); }

    // Returns an empty string when start() does not throw.
    QString startError()
    {
        try {
            finish(mediator->start());
        } catch (const SentrexException &error) {
            return error.title();
        }
        return QString();
    }

    QList<RecordedRequest> requestsTo(const QString &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : peer.requests) {
            if (request.path.endsWith(path)) {
                found.append(request);
            }
        }
        return found;
    }

    /** Moves virtual time on and lets the scheduled requests reach the server. */
    void advanceUntil(std::chrono::milliseconds by, const std::function<bool()> &done)
    {
        clock->advance(by);
        ASSERT_TRUE(QTest::qWaitFor(done, 10000));
    }

    FakeSentrex server;
    // The answer goes through server, so changing its fields mid-test changes the answers to the
    // next requests.
    LocalHttpPeer peer{[this](const RecordedRequest &request) { return server.answer(request); }};
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(QDateTime(QDate(2026, 5, 4), QTime(10, 0, 5), QTimeZone::utc()));
    std::shared_ptr<CronScheduler> cron = std::make_shared<CronScheduler>(clock);
    std::shared_ptr<SecureStorage> storage = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
    std::shared_ptr<AppNotifier> appNotifier = std::make_shared<AppNotifier>();
    std::shared_ptr<SentrexHttpDecorator> http;
    std::shared_ptr<HeartbeatServiceImpl> heartbeat;
    std::shared_ptr<UpdateTokenScheduler> updateToken;
    std::shared_ptr<HeartbeatScheduler> heartbeats;
    std::shared_ptr<SentrexEventSenderServiceImpl> sender;
    std::shared_ptr<SentrexMediatorImpl> mediator;
    QStringList errors;
};

TEST_F(SentrexClient, StartAuthorizesWithASignatureAndStartsBothSchedules)
{
    ASSERT_TRUE(finish(mediator->start()));

    const QList<RecordedRequest> authorize = requestsTo(QStringLiteral("/account/authorize"));
    ASSERT_EQ(authorize.size(), 1);
    // The timestamp is the frozen clock's milliseconds since the epoch as text, and the signature
    // is HMAC-SHA256 of that text with the secret key, so the test can compute the expected body.
    const QString timestamp = QString::number(clock->now().toMSecsSinceEpoch());
    EXPECT_EQ(authorize.at(0).json(), (QJsonObject{{"accessKey", "access-1"},
                                                   {"timestamp", timestamp},
                                                   {"signature", EncryptionUtils::HMACSHA256(timestamp, secretKey)}}));
    EXPECT_EQ(token(), QStringLiteral("tok-1"));
    EXPECT_TRUE(updateToken->isRunning());
    EXPECT_TRUE(heartbeats->isRunning());
    EXPECT_TRUE(sender->isAuthorized());
}

TEST_F(SentrexClient, StartRespectsTheSwitchAndNeedsBothKeys)
{
    set(SentrexKeys::enabled, false);
    // When disabled, start() returns false without throwing.
    EXPECT_FALSE(finish(mediator->start()));
    set(SentrexKeys::enabled, true);
    finish(storage->remove(QString::fromLatin1(SentrexKeys::secretKey)));
    EXPECT_EQ(startError(), QStringLiteral("Chave Secreta inválida"));
    finish(storage->remove(QString::fromLatin1(SentrexKeys::accessKey)));
    // With both keys removed the access key error is reported, so the access key is checked first.
    EXPECT_EQ(startError(), QStringLiteral("Chave de Acesso inválida"));
    // Neither missing-key case reaches the server.
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST_F(SentrexClient, RefusedAuthorizationRaisesByCodeAndKeepsNoToken)
{
    // 170003 and 170010 map to the access and secret key errors; any other refusal code gets the
    // generic title.
    const std::vector<std::pair<int, QString>> cases{
        {170003, QStringLiteral("Chave de Acesso inválida")},
        {170010, QStringLiteral("Chave Secreta inválida")},
        {1001, QStringLiteral("Erro!")},
    };
    for (const auto &[code, title] : cases) {
        SCOPED_TRACE(code);
        server.authorizeCode = code;
        EXPECT_EQ(startError(), title);
        // A refused authorization leaves no token and starts no heartbeat schedule.
        EXPECT_FALSE(token().has_value());
        EXPECT_FALSE(heartbeats->isRunning());
    }
}

TEST_F(SentrexClient, SilentOrAbsentServerDuringAuthorization)
{
    set(SentrexKeys::token, QStringLiteral("stale"));
    server.authorizeSilently = true;
    // With the server silent, the five-second limit from build() runs out and start() reports a
    // timeout.
    EXPECT_EQ(startError(), QStringLiteral("Tempo de conexão esgotado!"));
    EXPECT_FALSE(token().has_value());

    set(SentrexKeys::token, QStringLiteral("stale"));
    SentrexHttpDecorator refused(storage, closedPort());
    // The no-op deleter stops the shared_ptr from deleting the stack object `refused`.
    SentrexMediatorImpl unreachable(std::make_shared<AuthorizationServiceImpl>(
                                        std::shared_ptr<HttpService>(&refused, [](HttpService *) {})),
                                    updateToken, heartbeats, sender, storage, appNotifier, clock);
    try {
        finish(unreachable.start());
        ADD_FAILURE() << "started";
    } catch (const SentrexException &error) {
        EXPECT_EQ(error.title(), QStringLiteral("Erro de conexão"));
        EXPECT_EQ(error.message(), QStringLiteral("Um erro inesperado aconteceu ao tentar se conectar, verifique o "
                                                  "servidor do Sentrex e tente novamente ."));
    }
    EXPECT_FALSE(token().has_value());
}

TEST_F(SentrexClient, HeartbeatRefusalStopsEverythingAndIsReported)
{
    ASSERT_TRUE(finish(mediator->start()));
    SentrexNotifier notifier(sender);

    // The first heartbeat must go out within 25 seconds of virtual time and carry the token from
    // authorization.
    advanceUntil(std::chrono::seconds(25), [&] { return requestsTo(QStringLiteral("/heartbeat")).size() == 1; });
    EXPECT_TRUE(heartbeats->isRunning());
    EXPECT_EQ(token(), QStringLiteral("tok-1"));
    EXPECT_EQ(requestsTo(QStringLiteral("/heartbeat")).at(0).headers.value("x-subject-token"), QByteArray("tok-1"));
    EXPECT_TRUE(errors.isEmpty());

    // Refusing heartbeats with 170021 must stop both schedules, remove the token and publish an
    // error.
    server.heartbeatCode = 170021;
    advanceUntil(std::chrono::seconds(30), [&] { return !errors.isEmpty(); });
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cód do Evento Acionador inválido")});
    EXPECT_FALSE(heartbeats->isRunning());
    EXPECT_FALSE(updateToken->isRunning());
    EXPECT_FALSE(token().has_value());

    finish(notifier.send(Event(EventType::gridFailure)));
    // After that refusal the sender is no longer authorized, so the event is not pushed.
    EXPECT_TRUE(requestsTo(QStringLiteral("/event/push")).isEmpty());
}

TEST_F(SentrexClient, TokenRenewalStoresAndUsesTheNewToken)
{
    ASSERT_TRUE(finish(mediator->start()));
    // Within 20 virtual minutes a renewal sends the current token tok-1, and the tok-2 from the
    // reply is stored.
    advanceUntil(std::chrono::minutes(20), [&] { return token() == QStringLiteral("tok-2"); });
    const QList<RecordedRequest> updates = requestsTo(QStringLiteral("/token/update"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).json().value(QLatin1String("token")).toString(), QStringLiteral("tok-1"));

    advanceUntil(std::chrono::minutes(20), [&] { return requestsTo(QStringLiteral("/token/update")).size() == 2; });
    // The next renewal must send the stored tok-2, not the first token.
    EXPECT_EQ(requestsTo(QStringLiteral("/token/update")).at(1).json().value(QLatin1String("token")).toString(),
              QStringLiteral("tok-2"));

    // A refused renewal is published with the title for code 170023.
    server.updateCode = 170023;
    advanceUntil(std::chrono::minutes(20), [&] { return !errors.isEmpty(); });
    EXPECT_EQ(errors, QStringList{QStringLiteral("Nº da Origem do Evento inválido")});
}

TEST_F(SentrexClient, EventsArePushedWithIdTimeAndRemark)
{
    ASSERT_TRUE(finish(mediator->start()));
    SentrexNotifier notifier(sender);
    finish(notifier.send(Event(EventType::shutdownInitiated, QStringLiteral("5"))));
    finish(notifier.send(Event(EventType::gridFailure)));

    const QList<RecordedRequest> pushes = requestsTo(QStringLiteral("/bridge/event/push"));
    ASSERT_EQ(pushes.size(), 2);
    const QJsonObject first = pushes.at(0).json();
    const QJsonObject second = pushes.at(1).json();
    // eventTime is the clock in seconds; the clock is frozen, so both events share it, while
    // eventId is a fresh UUID each time.
    EXPECT_EQ(first.value(QLatin1String("eventTime")).toInteger(), clock->now().toSecsSinceEpoch());
    EXPECT_EQ(first.value(QLatin1String("eventTime")), second.value(QLatin1String("eventTime")));
    EXPECT_NE(first.value(QLatin1String("eventId")), second.value(QLatin1String("eventId")));
    EXPECT_FALSE(QUuid::fromString(first.value(QLatin1String("eventId")).toString()).isNull());
    EXPECT_EQ(first.value(QLatin1String("eventSourceCode")).toString(), QStringLiteral("S-4"));
    EXPECT_EQ(first.value(QLatin1String("eventSourceName")).toString(), QStringLiteral("source"));
    EXPECT_EQ(first.value(QLatin1String("eventTypeCode")).toString(), QStringLiteral("T-9"));
    EXPECT_EQ(first.value(QLatin1String("eventTypeName")).toString(), QStringLiteral("trigger"));
    // The remark must keep the exact indentation and line breaks of the event text.
    EXPECT_EQ(first.value(QLatin1String("remark")).toString(),
              QStringLiteral("      Shutdown iniciado.\n      Daqui 5 minutos o UPS realizará um desligamento/shutdown "
                             "por motivos de segurança, aproveite este tempo para se preparar para o desligamento.\n    "));
    EXPECT_EQ(pushes.at(0).headers.value("x-subject-token"), QByteArray("tok-1"));

    // Any push code other than success publishes a lost-connection error and takes the sender's
    // authorization away.
    server.pushCode = 42;
    finish(notifier.send(Event(EventType::gridFailure)));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Perda de conexão com o Sentrex")});
    EXPECT_FALSE(sender->isAuthorized());
}

TEST_F(SentrexClient, ConnectionTestMakesFiveHeartbeatsOrFailsAtTheFirstRefusal)
{
    set(SentrexKeys::token, QStringLiteral("tok-1"));
    // The passing run, on the system clock, must make exactly five heartbeats.
    TestConnectionServiceImpl passing(heartbeat, std::make_shared<SystemClock>());
    finish(passing.call());
    EXPECT_EQ(requestsTo(QStringLiteral("/heartbeat")).size(), 5);

    server.heartbeatCode = 170021;
    // The failing run stops at its first refused heartbeat, so the total rises from five to just
    // six.
    TestConnectionServiceImpl failing(heartbeat, clock);
    try {
        finish(failing.call());
        ADD_FAILURE() << "passed";
    } catch (const SentrexException &error) {
        EXPECT_EQ(error.title(), QStringLiteral("Falha no teste de conexão"));
    }
    EXPECT_EQ(requestsTo(QStringLiteral("/heartbeat")).size(), 6);
}

TEST(SentrexSignatureTest, SameTimestampAndKeyGiveTheSameSignature)
{
    // The same millisecond timestamp and key give the same signature; the timestamp is kept as
    // decimal text, the signature is 64 characters, and one millisecond more changes it.
    const SentrexSignature a = SentrexSignature::make(1767225600123, secretKey);
    const SentrexSignature b = SentrexSignature::make(1767225600123, secretKey);
    EXPECT_EQ(a.timestamp, QStringLiteral("1767225600123"));
    EXPECT_EQ(a.signature, b.signature);
    EXPECT_EQ(a.signature.size(), 64);
    EXPECT_NE(a.signature, SentrexSignature::make(1767225600124, secretKey).signature);
}

} // namespace
