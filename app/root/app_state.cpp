/*
 * Converts each AppState alternative into the QVariantMap the views read, and every map has a
 * "kind" key naming what to show. appStateView dispatches with std::visit to one view overload per
 * alternative. The error states rethrow or cast the stored exception to pick the map that fits its
 * type, with a generic error text as the fallback.
 */
#include "app_state.h"

#include "core/data/services/smtp/email_exception.h"
#include "core/data/services/sentrex/sentrex_exception.h"

#include <QVariantList>

namespace {

// The default button label, shared by the event, exporting and export-error maps.
const QString ok = QStringLiteral("Ok");

QVariantMap view(const InitialState &)
{
    return {{QStringLiteral("kind"), QStringLiteral("initial")}};
}

QVariantMap view(const ShowTutorialState &state)
{
    QVariantList pages;
    // Each page becomes a map with its title, images, texts and list flag, in page order.
    for (const TutorialContent &page : state.pages) {
        pages.append(QVariantMap{{QStringLiteral("title"), page.title},
                                 {QStringLiteral("images"), page.images},
                                 {QStringLiteral("texts"), page.texts},
                                 {QStringLiteral("isListTutorial"), page.isListTutorial}});
    }
    return {{QStringLiteral("kind"), QStringLiteral("tutorial")},
            {QStringLiteral("pages"), pages},
            {QStringLiteral("markAsPresented"), state.markAsPresented}};
}

QVariantMap view(const EventOrFailureSuccessState &state)
{
    const EventType type = state.event.type;
    // shutdownInitiated is shown with error status even when isFailure does not report it.
    const bool error = EventTypes::isFailure(type) || type == EventType::shutdownInitiated;
    const std::optional<QString> primary = EventTypes::primaryButtonLabel(type);
    // Without a type-specific primary label the button reads ok; without a secondary label it is
    // empty.
    return {{QStringLiteral("kind"), QStringLiteral("event")},
            {QStringLiteral("showPopup"), EventTypes::showPopup(type)},
            {QStringLiteral("title"), state.event.title()},
            {QStringLiteral("message"), state.event.notificationMessage()},
            {QStringLiteral("status"), error ? QStringLiteral("error") : QStringLiteral("success")},
            {QStringLiteral("primaryText"), primary.value_or(ok)},
            {QStringLiteral("secondaryText"), EventTypes::secondaryButtonLabel(type).value_or(QString())},
            // A type with its own primary button cancels the last event with it.
            {QStringLiteral("cancelsLastEvent"), primary.has_value()},
            {QStringLiteral("opensEventsScreen"), primary.has_value() && type == EventType::unknownTestResult}};
}

QVariantMap view(const EventOrFailureErrorState &state)
{
    try {
        // A null exception_ptr is not rethrown and falls through to the generic message at the
        // end.
        if (state.error) {
            std::rethrow_exception(state.error);
        }
    } catch (const SentrexException &error) {
        QString name = QStringLiteral("other");
        // The first matching subtype names the error; an unmatched SentrexException is reported as
        // "other".
        if (dynamic_cast<const TriggerError *>(&error)) {
            name = QStringLiteral("trigger");
        } else if (dynamic_cast<const SourceError *>(&error)) {
            name = QStringLiteral("source");
        } else if (dynamic_cast<const ConnectionLostError *>(&error)) {
            name = QStringLiteral("connectionLost");
        } else if (dynamic_cast<const SentrexRetryError *>(&error)) {
            name = QStringLiteral("retry");
        }
        return {{QStringLiteral("kind"), QStringLiteral("sentrexError")},
                {QStringLiteral("title"), error.title()},
                {QStringLiteral("message"), error.message()},
                {QStringLiteral("primaryText"), error.primaryButton()},
                {QStringLiteral("error"), name}};
    } catch (const EmailException &error) {
        return {{QStringLiteral("kind"), QStringLiteral("emailError")},
                {QStringLiteral("title"), error.title()},
                {QStringLiteral("message"), error.message()}};
    } catch (const AppError &error) {
        return {{QStringLiteral("kind"), QStringLiteral("error")},
                {QStringLiteral("title"), QStringLiteral("Erro!")},
                {QStringLiteral("message"), error.message()}};
    } catch (const std::exception &error) {
        // what() is decoded as UTF-8 for the message.
        return {{QStringLiteral("kind"), QStringLiteral("error")},
                {QStringLiteral("title"), QStringLiteral("Erro!")},
                {QStringLiteral("message"), QString::fromUtf8(error.what())}};
    } catch (...) {
    }
    return {{QStringLiteral("kind"), QStringLiteral("error")},
            {QStringLiteral("title"), QStringLiteral("Erro!")},
            {QStringLiteral("message"), QStringLiteral("Algo deu errado, por favor, tente novamente.")}};
}

QVariantMap view(const ExportStatusSuccessState &state)
{
    // Any status other than exporting is shown as a finished export.
    if (state.notice.status == ExportingStatus::exporting) {
        return {{QStringLiteral("kind"), QStringLiteral("exporting")},
                {QStringLiteral("title"), QStringLiteral("Exportando dados...")},
                {QStringLiteral("message"),
                 QStringLiteral("A exportação está em andamento e o tempo de espera pode variar conforme o tamanho "
                                "da listagem. Siga usando o sistema, avisaremos quando estiver concluída.")},
                {QStringLiteral("primaryText"), ok},
                {QStringLiteral("secondaryText"), QString()},
                {QStringLiteral("image"), QStringLiteral("assets/images/exporting.svg")},
                {QStringLiteral("status"), QStringLiteral("success")}};
    }
    return {{QStringLiteral("kind"), QStringLiteral("exported")},
            {QStringLiteral("title"), QStringLiteral("Dados exportados com sucesso!")},
            {QStringLiteral("message"),
             QStringLiteral("O arquivo foi gerado com sucesso e está disponível na pasta que você selecionou para "
                            "exportação.")},
            {QStringLiteral("primaryText"), QStringLiteral("Visualizar arquivo")},
            {QStringLiteral("secondaryText"), QStringLiteral("Fechar")},
            {QStringLiteral("image"), QStringLiteral("assets/images/exporting_success.svg")},
            {QStringLiteral("status"), QStringLiteral("success")},
            {QStringLiteral("path"), state.notice.path.value_or(QString())}};
}

QVariantMap view(const ExportStatusErrorState &state)
{
    // A null error reads as the initial state.
    if (!state.error) {
        return view(InitialState{});
    }
    // A concurrent export shows only a snackbar message, with no title or image.
    if (dynamic_cast<const ConcurrentExportError *>(state.error.get())) {
        return {{QStringLiteral("kind"), QStringLiteral("exportSnackbar")},
                {QStringLiteral("message"), state.error->message()}};
    }
    return {{QStringLiteral("kind"), QStringLiteral("exportError")},
            {QStringLiteral("title"), state.error->title().value_or(QString())},
            {QStringLiteral("message"), state.error->message()},
            {QStringLiteral("primaryText"), ok},
            {QStringLiteral("secondaryText"), QString()},
            {QStringLiteral("image"), QStringLiteral("assets/images/exporting_error.svg")},
            {QStringLiteral("status"), QStringLiteral("error")}};
}

QVariantMap view(const ChangeBatteryState &state)
{
    QVariantMap result{{QStringLiteral("kind"), QStringLiteral("changeBattery")},
                       {QStringLiteral("reminder"), state.reminder}};
    // Without a record the map carries only kind and reminder, so the dialog gets no date or
    // frequency.
    if (state.record) {
        result.insert(QStringLiteral("lastChangeDate"), state.record->lastChangeDate);
        result.insert(QStringLiteral("changeFrequency"), state.record->changeFrequency);
    }
    return result;
}

} // namespace

QVariantMap appStateView(const AppState &state)
{
    // The generic lambda picks the matching overload at compile time, so an alternative without a
    // view overload does not compile.
    return std::visit([](const auto &alternative) { return view(alternative); }, state);
}
