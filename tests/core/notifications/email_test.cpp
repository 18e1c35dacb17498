// The e-mail channel against a real SMTP server (aiosmtpd) with AUTH and TLS on 127.0.0.1.
#include "local_http_peer.h"
#include "smtp_peer.h"

#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/smtp/create_smtp_server.h"
#include "core/data/services/smtp/email_exception.h"
#include "core/data/services/smtp/email_notifier.h"
#include "core/data/services/smtp/send_email_service_impl.h"
#include "core/data/services/smtp/test_email_server_connection_service_impl.h"
#include "core/platform/manual_clock.h"

#include "support/finish.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Builds the baseline account every case starts from: the loopback server, the given port and TLS
// flag, a login the test server accepts, and one recipient. Callers change single fields of the
// returned copy.
EmailServerModel account(quint16 port, bool ssl)
{
    EmailServerModel model;
    model.server = QStringLiteral("127.0.0.1");
    model.port = port;
    model.username = QStringLiteral("alerts@voltara.test");
    model.password = QStringLiteral("right-password");
    model.ssl = ssl;
    model.recipients = {QStringLiteral("ops@voltara.test")};
    return model;
}

// Each test gets fresh in-memory secure storage, a frozen manual clock and a server factory, so no
// settings or messages carry over from one test to the next.
class EmailChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
        // The clock never moves unless advanced, so the connection-test subject carries this fixed
        // time and can be compared exactly.
        clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 9), QTime(14, 5), QTimeZone::utc()));
        // Passing SmtpPeer::certificate() makes the factory trust the test server's self-signed
        // certificate; the certificate test builds a factory without it to show the check is
        // really made.
        create = std::make_shared<CreateSmtpServer>(storage, SmtpPeer::certificate());
        sendEmail = std::make_shared<SendEmailServiceImpl>(create, clock);
    }

    void store(const EmailServerModel &model)
    {
        // Writes the settings under the key EmailNotifier reads, which is the only way the
        // notifier tests hand it an account; finish waits for the asynchronous write.
        finish(storage->set(QString::fromLatin1(EmailServerModel::storageKey), model.toStorageText()));
    }

    /** The error a send with `model` ends in, or none when it was delivered. */
    std::optional<std::pair<QString, QString>> errorOf(const EmailServerModel &model)
    {
        // A fresh connection-test service is built per call, and the model goes to it directly,
        // never through storage.
        TestEmailServerConnectionServiceImpl test(sendEmail, create, clock);
        try {
            // Only EmailException is turned into a result; any other exception propagates and
            // fails the test.
            finish(test.call(model));
        } catch (const EmailException &error) {
            return std::make_pair(error.title(), error.message());
        }
        return std::nullopt;
    }

    std::shared_ptr<SecureStorage> storage;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<CreateSmtpServer> create;
    std::shared_ptr<SendEmailServiceImpl> sendEmail;
};

// The notifier must read the stored settings at every send, so the second send, made after
// store(changed), has to use the new login and recipients.
TEST_F(EmailChannel, AlertGoesOutOverStartTlsWithTheLayoutAndFollowsChangedSettings)
{
    SmtpPeer peer(SmtpPeer::Mode::starttls);
    ASSERT_TRUE(peer.isRunning());
    store(account(peer.port(), false));
    EmailNotifier notifier(storage, sendEmail);

    // The event argument "3" has to appear in the body, which the check for the minutes sentence
    // below confirms.
    finish(notifier.send(Event(EventType::shutdownInitiated, QStringLiteral("3"))));

    EmailServerModel changed = account(peer.port(), false);
    changed.username = QStringLiteral("other@voltara.test");
    changed.password = QStringLiteral("other-password");
    changed.recipients = {QStringLiteral("night@voltara.test"), QStringLiteral("day@voltara.test")};
    store(changed);
    finish(notifier.send(Event(EventType::gridFailure)));

    // The peer records each delivered message as a JSON object with fields such as tls, login,
    // subject, from, mail_from, rcpt_tos, html and text.
    const QList<QJsonObject> mail = peer.messages();
    ASSERT_EQ(mail.size(), 2);
    const QJsonObject &first = mail.at(0);
    EXPECT_TRUE(first.value(QLatin1String("tls")).toBool());
    EXPECT_EQ(first.value(QLatin1String("login")).toString(), QStringLiteral("alerts@voltara.test"));
    EXPECT_EQ(first.value(QLatin1String("subject")).toString(), QStringLiteral("Evento do UPS"));
    EXPECT_EQ(first.value(QLatin1String("from")).toString(), QStringLiteral("Zorvantel <alerts@voltara.test>"));
    EXPECT_EQ(first.value(QLatin1String("rcpt_tos")).toArray(), QJsonArray({QStringLiteral("ops@voltara.test")}));
    const QString html = first.value(QLatin1String("html")).toString();
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Nova mensagem</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("#00B26B")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Shutdown iniciado</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Daqui 3 minutos o UPS")));
    // Alerts carry only an HTML part, unlike the connection-test message, which also has a plain
    // text part.
    EXPECT_TRUE(first.value(QLatin1String("text")).isNull());

    const QJsonObject &second = mail.at(1);
    EXPECT_EQ(second.value(QLatin1String("subject")).toString(), QStringLiteral("Evento do UPS"));
    // mail_from is the envelope sender, so it must follow the changed username rather than keep
    // the first one.
    EXPECT_EQ(second.value(QLatin1String("mail_from")).toString(), QStringLiteral("other@voltara.test"));
    EXPECT_EQ(second.value(QLatin1String("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("night@voltara.test"), QStringLiteral("day@voltara.test")}));
}

TEST_F(EmailChannel, ConnectionTestOverImplicitTlsUsesTheUnsavedSettings)
{
    SmtpPeer peer(SmtpPeer::Mode::smtps);
    ASSERT_TRUE(peer.isRunning());
    // The model is never stored, so this delivery shows the connection test works from unsaved
    // settings.
    EXPECT_EQ(errorOf(account(peer.port(), true)), std::nullopt);

    const QList<QJsonObject> mail = peer.messages();
    ASSERT_EQ(mail.size(), 1);
    EXPECT_EQ(mail.at(0).value(QLatin1String("login")).toString(), QStringLiteral("alerts@voltara.test"));
    // The date and time in the subject come from the manual clock set in SetUp, in day/month/year
    // hour:minute form.
    EXPECT_EQ(mail.at(0).value(QLatin1String("subject")).toString(), QStringLiteral("Teste de conexão do UPS 09/03/2026 14:05"));
    EXPECT_EQ(mail.at(0).value(QLatin1String("text")).toString().trimmed(),
              QStringLiteral("This is the plain text.\nThis is line 2 of the text part."));
    EXPECT_TRUE(mail.at(0).value(QLatin1String("html")).toString().contains(QStringLiteral(">Teste de conexão</td>")));
}

TEST_F(EmailChannel, FailuresBecomeTheUsersErrors)
{
    SmtpPeer peer(SmtpPeer::Mode::starttls);
    ASSERT_TRUE(peer.isRunning());
    const QString connection = QStringLiteral("Falha na conexão com o servidor de e-mail!");
    const QString authentication = QStringLiteral("Falha de autenticação");
    const QString security = QStringLiteral("Falha no protocolo de negociação de segurança");
    const QString recipient = QStringLiteral("E-mail destinatário é inválido");

    // Each case changes one field of the working account and names the error title the send must
    // end in.
    struct Case {
        const char *name;
        std::function<void(EmailServerModel &)> change;
        QString title;
    };
    // Implicit TLS against a server that expects STARTTLS fails in the negotiation. A recipient
    // containing CR LF must be rejected outright instead of adding a header, and one the server
    // refuses maps to the same title as a malformed one.
    const std::vector<Case> cases{
        {"wrong password", [](EmailServerModel &m) { m.password = QStringLiteral("wrong"); }, authentication},
        {"nothing listening", [](EmailServerModel &m) { m.port = closedPort(); }, connection},
        {"TLS from the start against a STARTTLS server", [](EmailServerModel &m) { m.ssl = true; }, security},
        {"malformed recipient", [](EmailServerModel &m) { m.recipients = {QStringLiteral("ops at voltara")}; }, recipient},
        {"no recipient", [](EmailServerModel &m) { m.recipients.clear(); }, recipient},
        {"recipient that ends a header",
         [](EmailServerModel &m) { m.recipients = {QStringLiteral("ops@voltara.test\r\nBcc: x@y.z")}; }, recipient},
        {"recipient refused by the server",
         [](EmailServerModel &m) { m.recipients = {QStringLiteral("unknown@voltara.test")}; }, recipient},
    };
    for (const Case &c : cases) {
        // Tags any failure inside the loop with the case name, since every case shares these
        // lines.
        SCOPED_TRACE(c.name);
        EmailServerModel model = account(peer.port(), false);
        c.change(model);
        const auto error = errorOf(model);
        // ASSERT stops the loop at the first case that was delivered instead of failing.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->first, c.title);
    }
    // None of the cases may reach delivery, including the one whose recipient the server refuses.
    EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(EmailChannel, ServerCertificateIsCheckedAgainstTheTrustedAuthorities)
{
    SmtpPeer peer(SmtpPeer::Mode::starttls);
    ASSERT_TRUE(peer.isRunning());
    // Without the test's CA the self-signed certificate is not trusted, so nothing is sent.
    auto untrusting = std::make_shared<CreateSmtpServer>(storage);
    auto send = std::make_shared<SendEmailServiceImpl>(untrusting, clock);
    TestEmailServerConnectionServiceImpl test(send, untrusting, clock);
    try {
        finish(test.call(account(peer.port(), false)));
        ADD_FAILURE() << "delivered over an untrusted connection";
    } catch (const EmailException &error) {
        // An untrusted certificate is reported with the same title as a TLS mode mismatch.
        EXPECT_EQ(error.title(), QStringLiteral("Falha no protocolo de negociação de segurança"));
    }
    EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(EmailChannel, AlertWithoutStoredSettingsFailsBeforeAnyConnection)
{
    // Nothing has been stored in this test, and no peer is running at all.
    EmailNotifier notifier(storage, sendEmail);
    try {
        finish(notifier.send(Event(EventType::gridFailure)));
        ADD_FAILURE() << "sent without settings";
    } catch (const EmailException &error) {
        // The generic title and message, rather than a connection failure, show the send stopped
        // at the missing settings.
        EXPECT_EQ(error.title(), QStringLiteral("Erro!"));
        EXPECT_EQ(error.message(), QStringLiteral("Algo deu errado, por favor, tente novamente."));
    }
}

TEST(EmailServerModelTest, StoredTextRoundTripsAndKeepsTheKeys)
{
    EmailServerModel model = account(465, true);
    model.recipients.append(QStringLiteral("b@voltara.test"));
    const QJsonObject json = model.toJson();
    // QJsonObject::keys returns the keys sorted, so this list pins the exact set of stored field
    // names.
    EXPECT_EQ(json.keys(), (QStringList{QStringLiteral("password"), QStringLiteral("port"), QStringLiteral("recipients"),
                                        QStringLiteral("server"), QStringLiteral("ssl"), QStringLiteral("username")}));
    // Reading the stored text back must give an equal model, including the appended second
    // recipient.
    EXPECT_EQ(EmailServerModel::fromLocalStorage(model.toStorageText()), model);
}

} // namespace
