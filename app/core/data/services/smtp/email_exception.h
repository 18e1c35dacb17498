/*
 * Defines the e-mail errors the user sees. Each subclass fixes its own title and message pair,
 * which the user is shown. The base passes the title on to AppError and keeps both strings for
 * title() and message(). InternalEmailServerError can be built only through its two factories,
 * which share one title.
 */
#pragma once

#include "core/models/errors.h"

/** An e-mail failure with the title and message the user is shown. */
class EmailException : public AppError
{
public:
    /* The title goes both to AppError and to m_title. */
    EmailException(QString title, QString message) : AppError(title), m_title(std::move(title)), m_message(std::move(message)) {}

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_title;
    QString m_message;
};

/* A failed connection to the server or its SMTP port. */
class EmailServerConnectionError : public EmailException
{
public:
    EmailServerConnectionError()
        : EmailException(QStringLiteral("Falha na conexão com o servidor de e-mail!"),
                         QStringLiteral("Verifique se o servidor de e-mail e a porta SMTP foram preenchidos corretamente e "
                                        "tente novamente."))
    {
    }
};

/* Rejected user name or password. */
class EmailAuthenticationError : public EmailException
{
public:
    EmailAuthenticationError()
        : EmailException(QStringLiteral("Falha de autenticação"),
                         QStringLiteral("Verifique se os campos usuário e senha do servidor SMTP foram preenchidos "
                                        "corretamente."))
    {
    }
};

/* Failure of the security negotiation, which points the user to the SSL setting. */
class SecurityProtocolError : public EmailException
{
public:
    SecurityProtocolError()
        : EmailException(QStringLiteral("Falha no protocolo de negociação de segurança"),
                         QStringLiteral("Verifique se o servidor de e-mail necessita da ativação do SSL e configure "
                                        "adequadamente."))
    {
    }
};

/* The recipient address was refused. */
class InvalidRecipientsError : public EmailException
{
public:
    InvalidRecipientsError()
        : EmailException(QStringLiteral("E-mail destinatário é inválido"),
                         QStringLiteral("Verifique se o e-mail do destinatário está preenchido corretamente."))
    {
    }
};

/* All InternalEmailServerError values share one title and differ only in the message picked by the
   factory. */
class InternalEmailServerError : public EmailException
{
public:
    /** The server answered unexpectedly or dropped the dialogue. */
    static InternalEmailServerError communication()
    {
        return InternalEmailServerError(
            QStringLiteral("Ocorreu um problema na conexão com o servidor de e-mail ou o servidor de e-mail respondeu "
                           "de forma inesperada, por favor, tente novamente."));
    }
    /** Anything else. */
    static InternalEmailServerError other()
    {
        return InternalEmailServerError(QStringLiteral("Algo deu errado, por favor, tente novamente."));
    }

private:
    /* Private, so every instance comes from communication() or other(). */
    explicit InternalEmailServerError(QString message) : EmailException(QStringLiteral("Erro!"), std::move(message)) {}
};
