/*
 * Defines the error type that is shown as a popup, with one subclass per known failure. Each
 * subclass has its title, message and button text fixed. The macro builds a class with no
 * constructor arguments, so a throw site writes only its name, e.g. throw TriggerError(). The
 * mediator chooses among these by the kind of HTTP failure or by the server's result code.
 */
#pragma once

#include "core/models/errors.h"

/** A Sentrex failure with the title, message and primary button of its popup. */
class SentrexException : public AppError
{
public:
    SentrexException(QString title, QString message, QString primaryButton = QStringLiteral("OK"))
        : AppError(title), m_title(std::move(title)), m_message(std::move(message)), m_primaryButton(std::move(primaryButton))
    {
    }

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const QString &primaryButton() const { return m_primaryButton; }

private:
    /* These copies are kept for the popup, and the accessors return references that stay valid as
       long as the exception exists. */
    QString m_title;
    QString m_message;
    QString m_primaryButton;
};

/* Each expansion defines a class that derives from SentrexException and passes the three literals
   on. The macro is undefined at the end, so the name does not reach the files that include this
   header. */
#define VOLTARA_SENTREX_ERROR(Name, Title, Message, Button)                                                        \
    class Name : public SentrexException                                                                           \
    {                                                                                                              \
    public:                                                                                                        \
        Name() : SentrexException(QStringLiteral(Title), QStringLiteral(Message), QStringLiteral(Button)) {}        \
    };

/* Five of these errors use "OK" as the button, and the other five name an action for the popup's
   primary button instead. */
VOLTARA_SENTREX_ERROR(AccessKeyException, "Chave de Acesso inválida",
                      "Verifique se a Chave de Acesso foi inserida corretamente.", "OK")
VOLTARA_SENTREX_ERROR(SecretKeyException, "Chave Secreta inválida",
                      "Verifique se a Chave Secreta foi inserida corretamente.", "OK")
VOLTARA_SENTREX_ERROR(UnexpectedError, "Erro!", "Algum erro inesperado aconteceu.", "OK")
VOLTARA_SENTREX_ERROR(SentrexTimeoutError, "Tempo de conexão esgotado!",
                      "O tempo para estabelecer uma conexão com Sentrex foi ultrapassado, verifique se o Software do "
                      "Sentrex está configurado.",
                      "OK")
VOLTARA_SENTREX_ERROR(ConnectionError, "Erro de conexão",
                      "Um erro inesperado aconteceu ao tentar se conectar, verifique o servidor do Sentrex e tente "
                      "novamente .",
                      "OK")
VOLTARA_SENTREX_ERROR(TriggerError, "Cód do Evento Acionador inválido",
                      "O Sentrex está desconectado temporariamente, verifique se o Evento Acionador foi inserido "
                      "corretamente.",
                      "Verificar Problema")
VOLTARA_SENTREX_ERROR(SourceError, "Nº da Origem do Evento inválido",
                      "O Sentrex está desconectado temporariamente, verifique se o Nº da Origem do Evento foi inserido "
                      "corretamente.",
                      "Verificar Problema")
VOLTARA_SENTREX_ERROR(ConnectionLostError, "Perda de conexão com o Sentrex",
                      "A conexão foi perdida, verifique as configurações de conexão em ambos softwares.",
                      "Tentar Reconexão")
VOLTARA_SENTREX_ERROR(SentrexRetryError, "Falha na reconexão com o Sentrex",
                      "A tentativa de  reconexão falhou, verifique as configurações de conexão em ambos softwares.",
                      "Verificar Sentrex")
VOLTARA_SENTREX_ERROR(SentrexConnectionTestError, "Falha no teste de conexão", "Erro durante o carregamento do teste.",
                      "Tentar novamente")

#undef VOLTARA_SENTREX_ERROR
