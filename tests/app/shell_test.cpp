// The application shell's state holders: the application-wide hub, the close guard and the tray menu.
#include "root/app_bloc.h"
#include "root/native_file_dialogs.h"
#include "root/prevent_close_model.h"
#include "root/system_tray.h"
#include "sentrex/sentrex_popup_bloc.h"
#include "tutorial/show_tutorial_service.h"

#include "core/data/services/battery_change/battery_change_service.h"
#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/notifiers/app_notifier.h"
#include "core/data/services/run_event/shutdown_events.h"
#include "core/data/services/run_event/test_events.h"
#include "core/data/services/sentrex/sentrex_exception.h"
#include "core/data/services/sentrex/sentrex_mediator.h"
#include "core/data/services/smtp/email_exception.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/manual_clock.h"

#include "support/finish.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

/** Export notices arrive as the engine's signals; no file is written here. */
class FakeExportDataService final : public ExportDataService
{
public:
    // Ignores every argument and completes at once. This test drives export notices by emitting
    // notified and failed on the service directly.
    QCoro::Task<> call(QList<ExportColumn>, ExportingTable, std::shared_ptr<RowStream>, ExportType,
                       std::optional<QString>) override
    {
        co_return;
    }
    // Reports that no table is being exported.
    [[nodiscard]] std::optional<ExportingTable> exportingTable() const override { return std::nullopt; }
};

/** Counts the emissions of one signal. */
template <class Sender, class Signal>
std::shared_ptr<int> counter(Sender *sender, Signal signal)
{
    // The count lives in a shared_ptr because the lambda outlives this call. The lambda takes no
    // arguments, so it counts emissions of any signal signature. With the sender as context, the
    // connection ends when the sender is destroyed.
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, sender, [count] { ++*count; });
    return count;
}

void drain()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// An empty string when the view has no "kind" entry, for example in the initial state.
QString kindOf(const AppBloc &bloc)
{
    return bloc.view().value(QStringLiteral("kind")).toString();
}

// Members are built in declaration order, so the bloc, declared last, gets services that already
// exist. The clock is a ManualClock fixed at one moment, so battery-change scheduling does not
// depend on the real time.
struct ShellRig {
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 9), QTime(9, 0), QTimeZone::systemTimeZone()));
    std::shared_ptr<LocalStorage> storage =
        std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
    // Only "home" has a page. Any other key returns an empty list, which lets the test check that
    // an empty list produces no state.
    std::shared_ptr<ShowTutorialService> tutorials = std::make_shared<ShowTutorialService>([](const QString &key) {
        return key == QLatin1String("home") ? TutorialPages{{QStringLiteral("Início"), {}, {}, false}} : TutorialPages{};
    });
    std::shared_ptr<AppNotifier> notifier = std::make_shared<AppNotifier>();
    std::shared_ptr<FakeExportDataService> exports = std::make_shared<FakeExportDataService>();
    // The battery service and its cron scheduler share the same clock, so both see the same
    // moment.
    std::shared_ptr<BatteryChangeService> battery = std::make_shared<BatteryChangeService>(
        storage, std::make_shared<CronScheduler>(clock), clock);
    AppBloc bloc{tutorials, notifier, exports, battery};
};

TEST(AppBlocTest, EachSubscriptionAndEventGivesItsStateUntilClosed)
{
    ShellRig rig;
    // The bloc's start-up work runs before the initial state is checked. The counter is attached
    // afterwards, so start-up emissions are not counted.
    drain();
    EXPECT_TRUE(std::holds_alternative<InitialState>(rig.bloc.state()));
    const auto states = counter(&rig.bloc, &AppBloc::stateEmitted);

    rig.tutorials->call(QStringLiteral("proxy")); // no pages: nothing
    EXPECT_EQ(*states, 0);
    // A key with pages gives a ShowTutorialState that asks for the tutorial to be marked as
    // presented. This is the first counted emission.
    rig.tutorials->call(QStringLiteral("home"));
    ASSERT_TRUE(std::holds_alternative<ShowTutorialState>(rig.bloc.state()));
    EXPECT_TRUE(std::get<ShowTutorialState>(rig.bloc.state()).markAsPresented);

    finish(rig.notifier->send(Event(EventType::gridFailure)));
    EXPECT_EQ(kindOf(rig.bloc), QStringLiteral("event"));
    finish(rig.notifier->send(Event(EventType::gridFailure)));
    // One tutorial plus two identical events makes three: equal events are not merged.
    EXPECT_EQ(*states, 3) << "the same event twice is shown twice";

    // An error sent through the notifier becomes a view whose kind names the e-mail error.
    rig.notifier->addError(std::make_exception_ptr(EmailAuthenticationError()));
    EXPECT_EQ(kindOf(rig.bloc), QStringLiteral("emailError"));

    emit rig.exports->notified({std::nullopt, ExportingTable::statusHistory, ExportingStatus::exporting});
    EXPECT_EQ(kindOf(rig.bloc), QStringLiteral("exporting"));
    // A ConcurrentExportError becomes a snackbar. The table test below shows other export failures
    // becoming an "exportError" dialog.
    emit rig.exports->failed(std::make_shared<ConcurrentExportError>());
    EXPECT_EQ(kindOf(rig.bloc), QStringLiteral("exportSnackbar"));

    const BatteryChangeModel due{QDateTime(QDate(2025, 1, 1), QTime(8, 0)), 12};
    // A reminder from the battery service carries its record and is flagged as a reminder.
    emit rig.battery->reminderPublished(due);
    ASSERT_TRUE(std::holds_alternative<ChangeBatteryState>(rig.bloc.state()));
    EXPECT_EQ(std::get<ChangeBatteryState>(rig.bloc.state()).record, due);
    EXPECT_TRUE(std::get<ChangeBatteryState>(rig.bloc.state()).reminder);

    // From the menu: the current record, none yet; after saving from the dialog, the saved one.
    rig.bloc.showBatteryChange();
    EXPECT_EQ(std::get<ChangeBatteryState>(rig.bloc.state()).record, std::nullopt);
    EXPECT_FALSE(std::get<ChangeBatteryState>(rig.bloc.state()).reminder);
    const BatteryChangeModel replaced{QDateTime(QDate(2026, 3, 1), QTime(8, 0)), 24};
    // The drain after saving lets the service finish storing the record before the dialog is
    // opened again.
    finish(rig.bloc.saveBatteryChangeData(replaced));
    drain();
    rig.bloc.showBatteryChange();
    EXPECT_EQ(std::get<ChangeBatteryState>(rig.bloc.state()).record, replaced);

    // After close() the notifier, tutorials, exports and even a direct showBatteryChange() call
    // emit nothing; the count stays at this value.
    const int before = *states;
    rig.bloc.close();
    finish(rig.notifier->send(Event(EventType::gridFailure)));
    rig.tutorials->call(QStringLiteral("home"));
    emit rig.exports->notified({QStringLiteral("/tmp/a.csv"), std::nullopt, ExportingStatus::success});
    rig.bloc.showBatteryChange();
    EXPECT_EQ(*states, before);
}

TEST(AppStateViewTest, DialogsFollowTheEventTypesAndErrorKinds)
{
    struct Case {
        const char *name;
        AppState state;
        QVariantMap expected; // the keys checked
    };
    // Builds the expected maps from ASCII keys converted with fromLatin1. String values become
    // QString QVariants, so they compare equal to the view's entries.
    const auto map = [](std::initializer_list<std::pair<const char *, QVariant>> entries) {
        QVariantMap result;
        for (const auto &[key, value] : entries) {
            result.insert(QString::fromLatin1(key), value);
        }
        return result;
    };
    // Events choose the dialog style and buttons by event type, errors by exception class, and
    // exports by status. Each case lists only the keys it checks.
    const Case cases[] = {
        {"failure in the error style with Ok", EventOrFailureSuccessState{Event(EventType::gridFailure)},
         map({{"kind", "event"}, {"status", "error"}, {"primaryText", "Ok"}, {"secondaryText", ""},
              {"title", "Falha na rede elétrica!"}, {"cancelsLastEvent", false}})},
        {"shutdown started is an error popup", EventOrFailureSuccessState{Event(EventType::shutdownInitiated, "3")},
         map({{"status", "error"}})},
        {"a shutdown action offers to cancel it", EventOrFailureSuccessState{Event(EventType::shutdownPC)},
         map({{"status", "success"}, {"primaryText", "Cancelar evento"}, {"cancelsLastEvent", true},
              {"opensEventsScreen", false}})},
        {"unknown test result leads to the events list",
         EventOrFailureSuccessState{Event(EventType::unknownTestResult)},
         map({{"primaryText", "Ver na Listagem"}, {"secondaryText", "Ok"}, {"opensEventsScreen", true}})},
        {"Sentrex error with its own button", EventOrFailureErrorState{std::make_exception_ptr(TriggerError())},
         map({{"kind", "sentrexError"}, {"primaryText", "Verificar Problema"}, {"error", "trigger"}})},
        {"e-mail error", EventOrFailureErrorState{std::make_exception_ptr(InvalidRecipientsError())},
         map({{"kind", "emailError"}, {"title", "E-mail destinatário é inválido"}})},
        {"any other error", EventOrFailureErrorState{std::make_exception_ptr(StateError("A porta está fechada"))},
         map({{"kind", "error"}, {"title", "Erro!"}, {"message", "A porta está fechada"}})},
        {"export written", ExportStatusSuccessState{{QStringLiteral("/tmp/x.pdf"), std::nullopt, ExportingStatus::success}},
         map({{"kind", "exported"}, {"primaryText", "Visualizar arquivo"}, {"secondaryText", "Fechar"},
              {"path", "/tmp/x.pdf"}, {"image", "assets/images/exporting_success.svg"}})},
        {"export failure other than a concurrent one",
         ExportStatusErrorState{std::make_shared<NoDataToExportError>()},
         map({{"kind", "exportError"}, {"title", "Sem dados novos para exportar!"}, {"status", "error"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap view = appStateView(c.state);
        // Only the expected keys are compared, and a failing key is named in the message.
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            EXPECT_EQ(view.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

TEST(PreventCloseModelTest, FormsFollowTheEventInProgressAndTheButtons)
{
    auto test = std::make_shared<QuickTestEvent>(nullptr);
    auto shutdown = std::make_shared<ShutdownPCEvent>(nullptr);
    struct Case {
        const char *name;
        std::shared_ptr<BaseEvent> event;
        QStringList presses; // "primary" / "secondary", in order
        QString status;      // the form shown before the last press
        QString outcome;     // "hide" or "quit"
        bool cancelled;
    };
    // Six paths: with nothing running a single press decides; with an event running, the first
    // secondary press opens a second form, and the last press decides there.
    const Case cases[] = {
        {"nothing running, close only", nullptr, {"primary"}, "none", "hide", false},
        {"nothing running, end", nullptr, {"secondary"}, "none", "quit", false},
        {"a test, end anyway", test, {"secondary", "secondary"}, "testInProgress", "quit", false},
        {"a test, only close", test, {"secondary", "primary"}, "testInProgress", "hide", false},
        {"a shutdown, cancel it and end", shutdown, {"secondary", "primary"}, "shutdownInProgress", "quit", true},
        {"a shutdown, end anyway", shutdown, {"secondary", "secondary"}, "shutdownInProgress", "quit", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool cancelled = false;
        // The model asks for the running event and for a cancel task. The cancel task only records
        // that it ran. The lambda holds c by reference, which stays valid because the model lives
        // only within this loop pass.
        PreventCloseModel model({[&c] { return c.event; },
                                 [&cancelled]() -> QCoro::Task<> {
                                     cancelled = true;
                                     co_return;
                                 }});
        const auto hides = counter(&model, &PreventCloseModel::hideWindowRequested);
        const auto quits = counter(&model, &PreventCloseModel::quitRequested);
        // Each case starts with a fresh close request, which opens the first form.
        model.requestClose();
        EXPECT_TRUE(model.isOpen());
        EXPECT_EQ(model.title(), QStringLiteral("Deseja fechar ou encerrar a aplicação?"));
        // The form is checked just before the last press, since that form decides the outcome. For
        // example, with a shutdown, secondary opens "shutdownInProgress" and primary then cancels
        // the shutdown and quits.
        for (qsizetype i = 0; i < c.presses.size(); ++i) {
            if (i == c.presses.size() - 1) {
                EXPECT_EQ(model.statusName(), c.status);
            }
            if (c.presses.at(i) == QLatin1String("primary")) {
                // primary() returns a task, because it may await the cancel action, so it is run
                // to its end. pressSecondary() is synchronous.
                finish(model.primary());
            } else {
                model.pressSecondary();
            }
        }
        // Every path closes the dialog and emits exactly one of hide or quit.
        EXPECT_FALSE(model.isOpen());
        EXPECT_EQ(*hides, c.outcome == QLatin1String("hide") ? 1 : 0);
        EXPECT_EQ(*quits, c.outcome == QLatin1String("quit") ? 1 : 0);
        EXPECT_EQ(cancelled, c.cancelled);
    }
}

TEST(PreventCloseModelTest, TheEventDescriptionReplacesTheMark)
{
    auto test = std::make_shared<QuickTestEvent>(nullptr);
    // The cancel action is left empty; this test never presses primary.
    PreventCloseModel model({[test] { return test; }, {}});
    model.requestClose();
    model.pressSecondary();
    // With a test running, one secondary press switches to the second form, whose message names
    // the event by its description.
    EXPECT_EQ(model.title(), QStringLiteral("Um evento está em andamento!"));
    EXPECT_EQ(model.message(), QStringLiteral("Encerrar o sistema não interromperá o evento Teste bateria (10s) em "
                                              "andamento, mas pode comprometer o registro de seu resultado. Deseja "
                                              "continuar?"));
    EXPECT_EQ(model.primaryText(), QStringLiteral("Apenas fechar aplicação"));
    EXPECT_EQ(model.secondaryText(), QStringLiteral("Encerrar mesmo assim"));
    // A new close request starts over in the first form.
    model.requestClose();
    EXPECT_EQ(model.statusName(), QStringLiteral("none"));
}

TEST(SystemTrayTest, MenuEntriesInOrderAndWhatTheyAskFor)
{
    SystemTray tray;
    // The empty entry sits between "Minimizar" and "Fechar".
    EXPECT_EQ(tray.menuTexts(), (QStringList{"Abrir", "Minimizar", "", "Fechar"}));
    const auto shows = counter(&tray, &SystemTray::showWindowRequested);
    const auto hides = counter(&tray, &SystemTray::hideWindowRequested);
    const auto quits = counter(&tray, &SystemTray::quitRequested);
    // Entries are triggered by their text. Each emits its own request once.
    tray.trigger(QStringLiteral("Abrir"));
    tray.trigger(QStringLiteral("Minimizar"));
    tray.trigger(QStringLiteral("Fechar"));
    EXPECT_EQ(*shows, 1);
    EXPECT_EQ(*hides, 1);
    EXPECT_EQ(*quits, 1);
}

} // namespace

namespace {

// start() returns whatever answer gives, and a throwing answer makes start() fail with that
// exception. answer must be set before start() is called, since calling an empty std::function
// throws std::bad_function_call.
class FakeSentrexMediator final : public SentrexMediator
{
public:
    std::function<bool()> answer;
    QCoro::Task<bool> start() override { co_return answer(); }
    QCoro::Task<> stop(std::optional<int>) override { co_return; }
};

TEST(SentrexPopupBlocTest, ThePrimaryButtonLeadsOnByTheError)
{
    auto mediator = std::make_shared<FakeSentrexMediator>();
    SentrexPopupBloc popup(mediator);
    // Builds the map the popup takes from the exception's own title, message and primary button
    // text, plus an error name.
    const auto errorView = [](const char *error, const SentrexException &e) {
        return QVariantMap{{"error", error}, {"title", e.title()}, {"message", e.message()}, {"primaryText", e.primaryButton()}};
    };

    popup.showError(errorView("trigger", TriggerError()));
    EXPECT_EQ(popup.secondaryText(), QStringLiteral("Fechar"));
    // pressPrimary takes the current route. Away from the Sentrex screen it navigates there at
    // step 1 with the field named by the error; on "/sentrex/" itself it only closes.
    const QVariantMap go = popup.pressPrimary(QStringLiteral("/"));
    EXPECT_EQ(go.value("action"), "navigate");
    EXPECT_EQ(go.value("route"), "/sentrex/");
    EXPECT_EQ(go.value("arguments").toMap(), (QVariantMap{{"initialStep", 1}, {"field", "trigger"}}));
    EXPECT_EQ(popup.pressPrimary(QStringLiteral("/sentrex/")).value("action"), "close");

    // An error with no secondary button closes on its one button.
    popup.showError(errorView("other", AccessKeyException()));
    EXPECT_EQ(popup.secondaryText(), QString()) << "an OK error has one button";
    EXPECT_EQ(popup.pressPrimary(QStringLiteral("/")).value("action"), "close");

    // A lost connection reconnects from the popup: success, then a failure that becomes the retry error.
    mediator->answer = [] { return true; };
    // answer is set before the popup is shown. "stay" means the popup remains while reconnecting
    // runs on the event loop, which is why the loop is pumped before mode is checked.
    popup.showError(errorView("connectionLost", ConnectionLostError()));
    EXPECT_EQ(popup.pressPrimary(QStringLiteral("/")).value("action"), "stay");
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(popup.mode(), QStringLiteral("success"));
    EXPECT_EQ(popup.title(), QStringLiteral("Conexão com Sentrex estabelecida!"));

    // Here reconnect() is awaited directly, and the thrown ConnectionError turns the popup into
    // the reconnection-failure error.
    mediator->answer = []() -> bool { throw ConnectionError(); };
    finish(popup.reconnect());
    EXPECT_EQ(popup.mode(), QStringLiteral("error"));
    EXPECT_EQ(popup.title(), QStringLiteral("Falha na reconexão com o Sentrex"));
    // The retry error leads to the Sentrex settings without arguments, unlike the trigger error
    // above, which carried a step and a field.
    const QVariantMap settings = popup.pressPrimary(QStringLiteral("/"));
    EXPECT_EQ(settings.value("route"), "/sentrex/");
    EXPECT_FALSE(settings.contains("arguments"));
}

} // namespace

namespace {

/** Answers the next file dialog that opens: accepts what it proposes, or cancels. */
void answerNextFileDialog(bool accept)
{
    // The answer must be scheduled before the dialog opens, because the modal dialog runs its own
    // event loop and the timer fires inside it. Every visible QFileDialog among the top-level
    // widgets is answered by calling its accept or reject slot by name.
    QTimer::singleShot(50, [accept] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible()) {
                QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject");
            }
        }
    });
}

TEST(NativeFileDialogsTest, TheSaveDialogGivesTheNameAsChosenOrNothingOnCancel)
{
    NativeSaveFileDialog dialog;
    answerNextFileDialog(true);
    // The proposed name comes back as it is: the engine adds the extension itself, the dialog must not.
    const std::optional<QString> path = finish(dialog.askSavePath(SaveFileRequest::forType(ExportType::csv)));
    ASSERT_TRUE(path.has_value());
    // Compared with native separators, because the returned path uses the platform's separators.
    EXPECT_TRUE(path->endsWith(QDir::toNativeSeparators(QStringLiteral("/arquivo")))) << path->toStdString();
    answerNextFileDialog(false);
    // A cancelled save dialog gives no path rather than an empty string.
    EXPECT_EQ(finish(dialog.askSavePath(SaveFileRequest::forType(ExportType::pdf))), std::nullopt);

    FolderPicker picker;
    answerNextFileDialog(false);
    // A cancelled folder picker also gives no path.
    EXPECT_EQ(finish(picker.askFolder(QStringLiteral("Selecionar pasta"))), std::nullopt);
}

} // namespace
