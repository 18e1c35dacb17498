#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

/**
 * The export errors, each with the texts the shell shows: an error popup with title and message, or a snackbar with
 * the message alone for `ConcurrentExportError` (the one without a title).
 */
class ExportingException : public std::runtime_error
{
public:
    ExportingException(std::optional<QString> title, QString message);

    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    [[nodiscard]] const QString &message() const { return m_message; }

    /** A copy of the same kind, to hand on once the original left its catch block. */
    [[nodiscard]] virtual std::shared_ptr<const ExportingException> clone() const = 0;

private:
    std::optional<QString> m_title;
    QString m_message;
};

/** An export was asked for while another one runs. */
class ConcurrentExportError final : public ExportingException
{
public:
    ConcurrentExportError();
    [[nodiscard]] std::shared_ptr<const ExportingException> clone() const override;
};

/** The table, with the given filters, has no rows. */
class NoDataToExportError final : public ExportingException
{
public:
    NoDataToExportError();
    [[nodiscard]] std::shared_ptr<const ExportingException> clone() const override;
};

/** The target file is held open by another program (a sharing violation). */
class FileInUseError final : public ExportingException
{
public:
    FileInUseError();
    [[nodiscard]] std::shared_ptr<const ExportingException> clone() const override;
};

/** Any other failure. `detail` is for the debug log only; the user sees the fixed texts. */
class ExportingError final : public ExportingException
{
public:
    explicit ExportingError(QString detail = {});
    [[nodiscard]] const QString &detail() const { return m_detail; }
    [[nodiscard]] std::shared_ptr<const ExportingException> clone() const override;

private:
    QString m_detail;
};
