// The Sentrex HTTP client against local servers: statuses as responses, decoding errors, the token header, the
// stored domain followed live and transport failures in the kinds the Sentrex client maps.
#include "local_http_peer.h"

#include "core/data/services/http/http_errors.h"
#include "core/data/services/http/sentrex_http_decorator.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"

#include "support/finish.h"

#include <gtest/gtest.h>

namespace {

// SentrexHttpDecorator reads its domain and token from this storage, so the tests retarget it or
// add a token by writing keys between requests.
class HttpClients : public ::testing::Test
{
protected:
    std::shared_ptr<SecureStorage> storage = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());

    void setDomain(const QString &domain)
    {
        // Stores the host under the key the decorator reads before each request.
        finish(storage->set(QString::fromLatin1(SentrexHttpDecorator::domainKey), domain));
    }
};

TEST_F(HttpClients, EveryStatusIsAResponseAndABodyThatIsNotAnObjectFails)
{
    // Paths ending in /denied get a 401 with a JSON object; every other path gets a 200 whose body
    // is HTML.
    LocalHttpPeer peer([](const RecordedRequest &request) -> std::optional<PeerAnswer> {
        if (request.path.endsWith(QLatin1String("/denied"))) {
            return jsonAnswer(401, {{QStringLiteral("code"), 170001}});
        }
        return PeerAnswer{200, "<html>not json</html>"};
    });
    setDomain(QStringLiteral("127.0.0.1"));
    SentrexHttpDecorator http(storage, peer.port());

    // A 401 comes back as a response with its code and decoded body, not as a thrown error.
    const HttpResponseModel denied = finish(http.post({QStringLiteral("/denied"), QJsonObject{{"a", 1}}}));
    EXPECT_EQ(denied.code, 401);
    EXPECT_EQ(denied.data.value(QLatin1String("code")).toInt(), 170001);
    ASSERT_EQ(peer.requests.size(), 1);
    // The decorator prefixes every path with /ecos/api/v1.1 and sends the JSON body unchanged.
    EXPECT_EQ(peer.requests.at(0).path, QStringLiteral("/ecos/api/v1.1/denied"));
    EXPECT_EQ(peer.requests.at(0).json(), (QJsonObject{{"a", 1}}));

    // A body that is not a JSON object throws HttpDecodingError even though the status is 200.
    EXPECT_THROW(finish(http.post({QStringLiteral("/html"), std::nullopt})), HttpDecodingError);
}

TEST_F(HttpClients, TokenHeaderOnlyWhileATokenIsStored)
{
    LocalHttpPeer peer([](const RecordedRequest &) { return std::optional(jsonAnswer(200, {})); });
    setDomain(QStringLiteral("127.0.0.1"));
    SentrexHttpDecorator http(storage, peer.port());

    // This first request is sent before any token exists, so it must carry no token header.
    finish(http.post({QStringLiteral("/one"), std::nullopt}));
    finish(storage->set(QString::fromLatin1(SentrexHttpDecorator::tokenKey), QStringLiteral("tok-1")));
    finish(http.post({QStringLiteral("/two"), std::nullopt}));

    ASSERT_EQ(peer.requests.size(), 2);
    EXPECT_FALSE(peer.requests.at(0).headers.contains("x-subject-token"));
    EXPECT_EQ(peer.requests.at(1).headers.value("x-subject-token"), QByteArray("tok-1"));
    EXPECT_EQ(peer.requests.at(1).headers.value("content-type"), QByteArray("application/json;charset=UTF-8"));
    // Only checks that accept-language is sent, not its value.
    EXPECT_FALSE(peer.requests.at(1).headers.value("accept-language").isEmpty());
}

TEST_F(HttpClients, StoredDomainRetargetsTheNextRequestAndAnEmptyOneIsIgnored)
{
    LocalHttpPeer first([](const RecordedRequest &) { return std::optional(jsonAnswer(200, {})); });
    LocalHttpPeer second([](const RecordedRequest &) { return std::optional(jsonAnswer(200, {})); },
                         QHostAddress(QStringLiteral("127.0.0.2")), first.port());
    ASSERT_EQ(second.port(), first.port());
    SentrexHttpDecorator http(storage, first.port());
    // Before any domain there is nowhere to send to.
    EXPECT_THROW(finish(http.post({QStringLiteral("/nowhere"), std::nullopt})), HttpConnectionError);

    setDomain(QStringLiteral("127.0.0.1"));
    finish(http.post({QStringLiteral("/a"), std::nullopt}));
    setDomain(QStringLiteral("127.0.0.2"));
    finish(http.post({QStringLiteral("/b"), std::nullopt}));
    setDomain(QString());
    finish(http.post({QStringLiteral("/c"), std::nullopt}));

    ASSERT_EQ(first.requests.size(), 1);
    ASSERT_EQ(second.requests.size(), 2);
    EXPECT_EQ(second.requests.at(1).path, QStringLiteral("/ecos/api/v1.1/c"));
}

TEST_F(HttpClients, SilenceIsAConnectTimeoutAndRefusalAConnectionFailure)
{
    // Returning no answer keeps the connection open without any reply.
    LocalHttpPeer silent([](const RecordedRequest &) { return std::optional<PeerAnswer>(); });
    setDomain(QStringLiteral("127.0.0.1"));
    // A 300 ms limit keeps the wait short; a server that never answers is reported as
    // HttpTimeoutError with a message starting "Connect timeout".
    SentrexHttpDecorator http(storage, silent.port(), std::chrono::milliseconds(300));
    try {
        finish(http.post({QStringLiteral("/heartbeat"), std::nullopt}));
        ADD_FAILURE() << "answered";
    } catch (const HttpTimeoutError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Connect timeout")));
    }

    // Nothing listens on closedPort(), so the connection is refused and reported as
    // HttpConnectionError with that text.
    SentrexHttpDecorator refused(storage, closedPort());
    try {
        finish(refused.post({QStringLiteral("/heartbeat"), std::nullopt}));
        ADD_FAILURE() << "answered";
    } catch (const HttpConnectionError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The remote computer refused the network connection"));
    }
}

} // namespace
