#pragma once

#include <QObject>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>

class SentrexMediator;

/**
 * The Sentrex popup's state: testing, reconnecting (`retry`), success or error. In the error form the primary button
 * leads on according to the error: to the settings screen with the field to fix, to a reconnection attempt, or just
 * closes. The views ask it what to show and where to go.
 */
class SentrexPopupBloc final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    /** "Fechar" in the error form unless its primary button is "OK"; empty otherwise. */
    Q_PROPERTY(QString secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QString image READ image NOTIFY changed)

public:
    /** The error kinds whose primary button does more than close. */
    enum class ErrorKind { other, trigger, source, connectionLost, retry };

    explicit SentrexPopupBloc(std::shared_ptr<SentrexMediator> mediator, QObject *parent = nullptr);

    [[nodiscard]] QString mode() const { return m_mode; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString primaryText() const { return m_primaryText; }
    [[nodiscard]] QString secondaryText() const;
    [[nodiscard]] QString image() const;

    Q_INVOKABLE void showTesting();
    Q_INVOKABLE void showSuccess();
    /** The error form for an error as the shell's view describes it: title, message, primaryText, error. */
    Q_INVOKABLE void showError(const QVariantMap &error);
    void showError(ErrorKind kind, QString title, QString message, QString primaryText);
    /** Reconnects: the loading form, then success or the reconnection error. */
    Q_INVOKABLE void retry();
    [[nodiscard]] QCoro::Task<> reconnect();

    /**
     * The primary button. `currentRoute` is the screen shown under the popup. Answers what the view does next:
     * {"action": "close"} or {"action": "navigate", "route": …, "arguments": {…}} or {"action": "stay"} (the popup
     * changed form, as when reconnecting).
     */
    Q_INVOKABLE QVariantMap pressPrimary(const QString &currentRoute);

signals:
    void changed();

private:
    void set(QString mode, QString title, QString message, QString primaryText);

    std::shared_ptr<SentrexMediator> m_mediator;
    QString m_mode = QStringLiteral("testing");
    QString m_title;
    QString m_message;
    QString m_primaryText;
    ErrorKind m_error = ErrorKind::other;
};
