#include "sentrex_popup_bloc.h"

#include "core/data/services/sentrex/sentrex_exception.h"
#include "core/data/services/sentrex/sentrex_mediator.h"
#include "core/platform/log_categories.h"

namespace {

// Both the navigation target and the route compared in pressPrimary, so a shown route of
// "/sentrex" without the trailing slash does not count as the settings screen.
const QString sentrexRoute = QStringLiteral("/sentrex/");

// Any name other than the four listed, including a missing "error" entry, maps to other, whose
// primary button only closes.
SentrexPopupBloc::ErrorKind kindNamed(const QString &name)
{
    using Kind = SentrexPopupBloc::ErrorKind;
    if (name == QLatin1String("trigger")) {
        return Kind::trigger;
    }
    if (name == QLatin1String("source")) {
        return Kind::source;
    }
    if (name == QLatin1String("connectionLost")) {
        return Kind::connectionLost;
    }
    if (name == QLatin1String("retry")) {
        return Kind::retry;
    }
    return Kind::other;
}

} // namespace

SentrexPopupBloc::SentrexPopupBloc(std::shared_ptr<SentrexMediator> mediator, QObject *parent)
    : QObject(parent), m_mediator(std::move(mediator))
{
    // The member defaults set only the mode, so this fills the title, message and button text
    // before any view reads them.
    showTesting();
}

QString SentrexPopupBloc::secondaryText() const
{
    // The comparison is case-sensitive: primaryText "OK" hides the secondary button, while "Ok" or
    // any other text shows "Fechar".
    if (m_mode == QLatin1String("error") && m_primaryText != QLatin1String("OK")) {
        return QStringLiteral("Fechar");
    }
    return {};
}

QString SentrexPopupBloc::image() const
{
    // The retry and testing forms both fall through to the test icon.
    if (m_mode == QLatin1String("error")) {
        return QStringLiteral("assets/icons/Sentrex_error.svg");
    }
    if (m_mode == QLatin1String("success")) {
        return QStringLiteral("assets/icons/Sentrex_ok.svg");
    }
    return QStringLiteral("assets/icons/Sentrex_test.svg");
}

void SentrexPopupBloc::set(QString mode, QString title, QString message, QString primaryText)
{
    m_mode = std::move(mode);
    m_title = std::move(title);
    m_message = std::move(message);
    m_primaryText = std::move(primaryText);
    emit changed();
}

void SentrexPopupBloc::showTesting()
{
    set(QStringLiteral("testing"), QStringLiteral("Teste de conexão com Sentrex carregando..."),
        QStringLiteral("Aguarde o resultado do teste de conexão..."), QStringLiteral("Ok"));
}

void SentrexPopupBloc::showSuccess()
{
    set(QStringLiteral("success"), QStringLiteral("Conexão com Sentrex estabelecida!"),
        QStringLiteral("Conexão estável e verificada com sucesso."), QStringLiteral("Ok"));
}

void SentrexPopupBloc::showError(const QVariantMap &error)
{
    // A map without "primaryText" gets "OK", which also leaves secondaryText empty.
    showError(kindNamed(error.value(QStringLiteral("error")).toString()),
              error.value(QStringLiteral("title")).toString(), error.value(QStringLiteral("message")).toString(),
              error.value(QStringLiteral("primaryText"), QStringLiteral("OK")).toString());
}

void SentrexPopupBloc::showError(ErrorKind kind, QString title, QString message, QString primaryText)
{
    // The kind is stored before set emits changed, so anything reacting to the signal already sees
    // it.
    m_error = kind;
    set(QStringLiteral("error"), std::move(title), std::move(message), std::move(primaryText));
}

void SentrexPopupBloc::retry()
{
    (void)reconnect();
}

QCoro::Task<> SentrexPopupBloc::reconnect()
{
    set(QStringLiteral("retry"), QStringLiteral("Aguarde a reconexão com o Sentrex"),
        QStringLiteral("A conexão foi perdida, aguarde a reconexão com o Sentrex."), QStringLiteral("Ok"));
    // Stays false with no mediator or when start throws, and both cases end in the retry error
    // below.
    bool started = false;
    if (m_mediator) {
        try {
            auto starting = m_mediator->start();
            started = co_await starting;
        } catch (const std::exception &error) {
            qCWarning(lcNotify) << "Sentrex reconnection failed:" << error.what();
        }
    }
    if (started) {
        showSuccess();
        co_return;
    }
    // Using the retry kind means the next primary press navigates to the settings screen instead
    // of reconnecting again.
    const SentrexRetryError error;
    showError(ErrorKind::retry, error.title(), error.message(), error.primaryButton());
}

QVariantMap SentrexPopupBloc::pressPrimary(const QString &currentRoute)
{
    const QVariantMap close{{QStringLiteral("action"), QStringLiteral("close")}};
    if (m_mode != QLatin1String("error")) {
        return close;
    }
    switch (m_error) {
    case ErrorKind::trigger:
    case ErrorKind::source:
        // Already on the settings screen, so navigating there would only reopen it.
        if (currentRoute == sentrexRoute) {
            return close;
        }
        // For example, a trigger error shown over another screen yields action "navigate", route
        // "/sentrex/" and arguments {initialStep: 1, field: "trigger"}.
        return {{QStringLiteral("action"), QStringLiteral("navigate")},
                {QStringLiteral("route"), sentrexRoute},
                {QStringLiteral("arguments"),
                 QVariantMap{{QStringLiteral("initialStep"), 1},
                             {QStringLiteral("field"), m_error == ErrorKind::trigger ? QStringLiteral("trigger")
                                                                                      : QStringLiteral("source")}}}};
    case ErrorKind::connectionLost:
        // retry switches the popup to the reconnecting form right away, so the view keeps the
        // popup open.
        retry();
        return {{QStringLiteral("action"), QStringLiteral("stay")}};
    // Unlike trigger and source, this navigation carries no arguments and happens even from the
    // settings screen.
    case ErrorKind::retry:
        return {{QStringLiteral("action"), QStringLiteral("navigate")}, {QStringLiteral("route"), sentrexRoute}};
    case ErrorKind::other:
        break;
    }
    // Reached only by the other kind; non-error forms already returned close above.
    return close;
}
