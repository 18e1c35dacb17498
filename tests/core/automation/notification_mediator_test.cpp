/*
 * Tests how the notification mediator routes events to the application notifier and to the email,
 * Telegram and Sentrex channels, whose settings live in two in-memory stores. FakeChannel records
 * each event name as a send begins, then can wait on a future or rethrow a set exception, so tests
 * see attempts, failures and ordering. ChannelsRig writes settings, builds the configurations and
 * mediator in start(), and counts what the application notifier publishes. Settings written after
 * start take effect at the next event.
 */
#include "automation_fakes.h"

#include "core/data/services/notifiers/notification_configuration.h"
#include "core/data/services/notifiers/notification_mediator.h"
#include "core/data/services/notifiers/transport_error.h"

#include "support/finish.h"

#include <QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

namespace {

class FakeChannel final : public INotifier
{
public:
    explicit FakeChannel(NotificationType type) : m_type(type) {}
    [[nodiscard]] NotificationType type() const override { return m_type; }
    QCoro::Task<> send(Event event) override
    {
        // Recorded before any wait or failure, so received lists attempts rather than successful
        // deliveries.
        received << EventTypes::name(event.type);
        // Keeps this send pending until the test finishes the future.
        if (!slow.isFinished())
            co_await slow;
        // The set exception surfaces to the mediator as a failed send.
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    QStringList received;
    std::exception_ptr failure;
    /** While unfinished, a send stays pending, as against a slow server. */
    QFuture<void> slow;

private:
    NotificationType m_type;
};

struct ChannelsRig {
    // Email and Telegram settings are read from local, Sentrex's from secure, matching the
    // configuration constructors in start().
    std::shared_ptr<LocalStorage> local = memoryStorage();
    std::shared_ptr<LocalStorage> secure = memoryStorage();
    std::shared_ptr<FakeChannel> email = std::make_shared<FakeChannel>(NotificationType::email);
    std::shared_ptr<FakeChannel> telegram = std::make_shared<FakeChannel>(NotificationType::telegram);
    std::shared_ptr<FakeChannel> sentrex = std::make_shared<FakeChannel>(NotificationType::sentrex);
    std::shared_ptr<AppNotifier> app = std::make_shared<AppNotifier>();
    std::shared_ptr<NotificationConfiguration> emailConfig;
    std::shared_ptr<NotificationConfiguration> telegramConfig;
    std::shared_ptr<NotificationConfiguration> sentrexConfig;
    std::unique_ptr<NotificationMediator> mediator;
    QStringList appEvents;
    // Counts errors the application notifier publishes.
    int appErrors = 0;

    void set(const std::shared_ptr<LocalStorage> &store, const QString &key, const QVariant &value)
    {
        finish(store->set(key, value));
        drain();
    }
    void setList(const QString &key, const QStringList &names)
    {
        finish(local->setList(key, names));
        drain();
    }
    void start()
    {
        emailConfig = std::make_shared<EmailNotifierConfiguration>(local);
        telegramConfig = std::make_shared<TelegramNotifierConfiguration>(local);
        sentrexConfig = std::make_shared<SentrexNotificationConfiguration>(secure);
        mediator = std::make_unique<NotificationMediator>(emailConfig, telegramConfig, sentrexConfig,
                                                          std::vector<std::shared_ptr<INotifier>>{email, telegram, sentrex},
                                                          app);
        // appEvents and appErrors only count emissions from start() on.
        QObject::connect(app.get(), &AppNotifier::eventPublished, app.get(),
                         [this](const Event &e) { appEvents << EventTypes::name(e.type); });
        QObject::connect(app.get(), &AppNotifier::errorPublished, app.get(),
                         [this](const std::exception_ptr &) { ++appErrors; });
        drain();
    }
    void send(EventType type)
    {
        finish(mediator->call(Event(type)));
        drain();
    }
};

} // namespace

TEST(NotificationMediator, WithTheChannelsOffOnlyTheApplicationHearsAndNeverOfTwoReadings)
{
    ChannelsRig rig;
    rig.start();
    // Frequency and input-voltage readings are not passed to the application, grid failure is; no
    // channel is enabled, so none receives anything.
    for (EventType type : {EventType::frequency, EventType::inputVoltage, EventType::gridFailure})
        rig.send(type);
    EXPECT_EQ(rig.appEvents, QStringList{"gridFailure"});
    EXPECT_TRUE(rig.email->received.isEmpty());
    EXPECT_TRUE(rig.sentrex->received.isEmpty());
}

TEST(NotificationMediator, SelectionsAndSwitchesApplyToTheNextEvent)
{
    ChannelsRig rig;
    rig.setList(QStringLiteral("email_selected_fields"), {QStringLiteral("gridFailure")});
    rig.set(rig.local, QStringLiteral("is_telegram_enabled_key"), true);
    rig.start();
    // Telegram is enabled with no stored selection yet still gets critical failure; email has a
    // selection but is not enabled.
    rig.send(EventType::criticalFailure); // always selected on an enabled channel
    rig.send(EventType::gridFailure);
    EXPECT_TRUE(rig.email->received.isEmpty());
    EXPECT_EQ(rig.telegram->received, QStringList{"criticalFailure"});

    // Enabling email makes its stored selection apply from the next send.
    rig.set(rig.local, QStringLiteral("email_alerts_enabled_key"), true);
    rig.send(EventType::gridFailure);
    EXPECT_EQ(rig.email->received, QStringList{"gridFailure"});
    // A new selection replaces the old one: gridFailure no longer goes to email, overload does.
    rig.setList(QStringLiteral("email_selected_fields"), {QStringLiteral("overload")});
    rig.send(EventType::gridFailure);
    rig.send(EventType::overload);
    EXPECT_EQ(rig.email->received, (QStringList{"gridFailure", "overload"}));
    rig.set(rig.local, QStringLiteral("email_alerts_enabled_key"), false);
    rig.send(EventType::overload);
    EXPECT_EQ(rig.email->received.size(), 2);

    // An unknown stored name leaves the selection as it was.
    rig.setList(QStringLiteral("telegram_selected_fields"), {QStringLiteral("overload"), QStringLiteral("bogus")});
    rig.send(EventType::overload);
    EXPECT_EQ(rig.telegram->received, QStringList{"criticalFailure"});

    // The application channel comes first, then the channels in the order they were first enabled.
    std::vector<NotificationType> order;
    for (const auto &n : rig.mediator->activeNotifiers())
        order.push_back(n->type());
    EXPECT_EQ(order, (std::vector<NotificationType>{NotificationType::app, NotificationType::telegram,
                                                    NotificationType::email}));
}

TEST(NotificationMediator, SentrexGetsEveryTypeAndAFailingChannelNeverStopsTheNext)
{
    ChannelsRig rig;
    rig.set(rig.local, QStringLiteral("email_alerts_enabled_key"), true);
    rig.setList(QStringLiteral("email_selected_fields"), {QStringLiteral("frequency")});
    rig.set(rig.local, QStringLiteral("is_telegram_enabled_key"), true);
    rig.setList(QStringLiteral("telegram_selected_fields"), {QStringLiteral("frequency")});
    // Sentrex has no selection but, once enabled, still receives frequency.
    rig.set(rig.secure, QStringLiteral("is_sentrex_enabled_key"), true);
    rig.start();

    // Email fails with an application error and Telegram with a transport error; Sentrex still
    // receives after both.
    rig.email->failure = std::make_exception_ptr(AppError(QStringLiteral("Falha de autenticação")));
    rig.telegram->failure = std::make_exception_ptr(TransportError(QStringLiteral("connection refused")));
    rig.send(EventType::frequency);
    EXPECT_EQ(rig.email->received, QStringList{"frequency"});
    EXPECT_EQ(rig.telegram->received, QStringList{"frequency"});
    EXPECT_EQ(rig.sentrex->received, QStringList{"frequency"});
    // Frequency is not given to the application, so no app event is published.
    EXPECT_EQ(rig.appErrors, 1); // the transport failure is dropped quietly
    EXPECT_TRUE(rig.appEvents.isEmpty());
}

TEST(NotificationMediator, ASlowChannelHoldsUpNeitherTheOthersNorItsOwnOrder)
{
    ChannelsRig rig;
    rig.set(rig.local, QStringLiteral("email_alerts_enabled_key"), true);
    rig.setList(QStringLiteral("email_selected_fields"), {QStringLiteral("gridFailure"), QStringLiteral("gridReestablished")});
    rig.set(rig.local, QStringLiteral("is_telegram_enabled_key"), true);
    rig.setList(QStringLiteral("telegram_selected_fields"), {QStringLiteral("gridFailure"), QStringLiteral("gridReestablished")});
    rig.start();
    // An unfinished promise keeps email sends pending.
    QPromise<void> mailServer;
    mailServer.start();
    rig.email->slow = mailServer.future();

    // Both calls start before draining, so they overlap.
    auto failure = rig.mediator->call(Event(EventType::gridFailure));
    auto back = rig.mediator->call(Event(EventType::gridReestablished));
    drain();
    EXPECT_EQ(rig.appEvents, (QStringList{"gridFailure", "gridReestablished"}));
    EXPECT_EQ(rig.telegram->received, (QStringList{"gridFailure", "gridReestablished"}));
    // The application and Telegram have both events while email has only begun the first, so each
    // channel keeps its own order without holding up the others.
    EXPECT_EQ(rig.email->received, QStringList{"gridFailure"}); // the second waits behind the first
    EXPECT_FALSE(failure.isReady());

    // Finishing the promise releases the first email send, then the second, and both calls
    // complete.
    mailServer.finish();
    finish(std::move(failure));
    finish(std::move(back));
    EXPECT_EQ(rig.email->received, (QStringList{"gridFailure", "gridReestablished"}));
}
