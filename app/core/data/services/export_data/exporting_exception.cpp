/*
 * Defines the export errors. Each error fixes its user-facing title and message in its
 * constructor. `clone` copies the error as its own kind into a shared pointer, so a handler that
 * caught it by its base type can still emit it on `failed` once the catch block has ended.
 */
#include "exporting_exception.h"

// The message also goes to `runtime_error`, so `what()` returns it as UTF-8.
ExportingException::ExportingException(std::optional<QString> title, QString message)
    : std::runtime_error(message.toStdString()), m_title(std::move(title)), m_message(std::move(message))
{
}

ConcurrentExportError::ConcurrentExportError()
    : ExportingException(
          std::nullopt, QStringLiteral("Já existe uma exportação em progresso. Tente novamente mais tarde."))
{
}

std::shared_ptr<const ExportingException> ConcurrentExportError::clone() const
{
    // A copy of the most derived type, so receivers can still tell the errors apart.
    return std::make_shared<ConcurrentExportError>(*this);
}

NoDataToExportError::NoDataToExportError()
    : ExportingException(QStringLiteral("Sem dados novos para exportar!"),
                         QStringLiteral("Não há novos dados para exportação automática ser realizada. Uma falha de "
                                        "conexão com o UPS pode estar impedindo a gravação de dados. Verifique a "
                                        "conexão para garantir futuras exportações bem-sucedidas."))
{
}

std::shared_ptr<const ExportingException> NoDataToExportError::clone() const
{
    return std::make_shared<NoDataToExportError>(*this);
}

FileInUseError::FileInUseError()
    : ExportingException(QStringLiteral("Falha na exportação: Arquivo em uso"),
                         QStringLiteral("Para concluir a exportação, feche o arquivo de destino e tente novamente. "
                                        "O arquivo precisa estar fechado para receber novos dados ou ser "
                                        "substituído."))
{
}

std::shared_ptr<const ExportingException> FileInUseError::clone() const
{
    return std::make_shared<FileInUseError>(*this);
}

ExportingError::ExportingError(QString detail)
    : ExportingException(QStringLiteral("Falha na exportação de dados!"),
                         QStringLiteral("Houve um erro ao realizar a exportação. Verifique o espaço de armazenamento "
                                        "disponível e tente novamente mais tarde.")),
      m_detail(std::move(detail))
{
}

// The copy keeps `m_detail` for logging.
std::shared_ptr<const ExportingException> ExportingError::clone() const
{
    return std::make_shared<ExportingError>(*this);
}
