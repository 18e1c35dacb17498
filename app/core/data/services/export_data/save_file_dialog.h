#pragma once

#include "export_type.h"

#include <QString>

#include <QCoroTask>

#include <optional>

/** What the save dialog of an export shows. */
struct SaveFileRequest {
    QString title;          // "Salvar arquivo:"
    QString proposedName;   // "arquivo"
    QString filterName;     // "Files (*.csv)"
    QString extension;      // "csv", the only type offered; never appended to the chosen name by the dialog

    [[nodiscard]] static SaveFileRequest forType(ExportType type)
    {
        const QString extension = exportTypeName(type);
        return {QStringLiteral("Salvar arquivo:"), QStringLiteral("arquivo"),
                QStringLiteral("Files (*.%1)").arg(extension), extension};
    }

    bool operator==(const SaveFileRequest &) const = default;
};

/**
 * The platform's save-file dialog, no initial folder and no default extension; the user interface provides it.
 * The answer is the full path exactly as chosen, or none when the user cancels.
 */
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> askSavePath(SaveFileRequest request) = 0;
};
