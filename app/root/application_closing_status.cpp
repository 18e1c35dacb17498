/*
 * Builds the four texts of the close-window dialog for one of its three forms, then puts the
 * description of the event in progress into the message. A single switch fills the texts, and the
 * substitution runs once after it for every form.
 */
#include "application_closing_status.h"

ClosingTexts closingTexts(ApplicationClosingStatus status, const QString &eventDescription)
{
    ClosingTexts texts;
    switch (status) {
    case ApplicationClosingStatus::none:
        texts = {QStringLiteral("Deseja fechar ou encerrar a aplicação?"),
                 QStringLiteral("Fechar a aplicação permite que o software continue seus trabalhos e comunicações em "
                                "segundo plano; encerrá-la não permite isso, fazendo com que todos os processos e "
                                "comunicações sejam finalizados ao encerrar."),
                 QStringLiteral("Fechar a aplicação"), QStringLiteral("Encerrar a aplicação")};
        break;
    case ApplicationClosingStatus::testInProgress:
        texts = {QStringLiteral("Um evento está em andamento!"),
                 QStringLiteral("Encerrar o sistema não interromperá o evento _ em andamento, mas pode comprometer o "
                                "registro de seu resultado. Deseja continuar?"),
                 QStringLiteral("Apenas fechar aplicação"), QStringLiteral("Encerrar mesmo assim")};
        break;
    case ApplicationClosingStatus::shutdownInProgress:
        texts = {QStringLiteral("Um evento está em andamento!"),
                 QStringLiteral("Encerrar o sistema não interromperá o evento _ em andamento. Deseja continuar?"),
                 QStringLiteral("Cancelar evento e Encerrar"), QStringLiteral("Encerrar mesmo assim")};
        break;
    }
    // Every "_" is replaced, not only the first. The none form has no "_", so its message stays as
    // written; an empty description just removes the mark, e.g. "evento _ em" becomes "evento
    // em".
    texts.message.replace(QLatin1Char('_'), eventDescription);
    return texts;
}
