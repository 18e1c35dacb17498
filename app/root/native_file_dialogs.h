#pragma once

#include "core/data/services/export_data/save_file_dialog.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

/**
 * The platform's file dialogs through Qt: the save dialog the export engine asks for a target file, and the folder
 * picker of the export settings. Both are window-modal to nothing and never block the event loop.
 */
class NativeSaveFileDialog final : public SaveFileDialog
{
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> askSavePath(SaveFileRequest request) override;
};

/** The folder picker: `pick()` opens it; `folderChosen` brings the chosen folder, nothing comes on cancel. */
class FolderPicker final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] QCoro::Task<std::optional<QString>> askFolder(QString title);
    Q_INVOKABLE void pick();

signals:
    void folderChosen(const QString &path);

private:
    QCoro::Task<> pickAndAnnounce();
};
