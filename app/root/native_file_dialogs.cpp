/*
 * Opens Qt file dialogs without blocking the event loop and turns their outcome into an optional
 * native path. One shared coroutine awaits the dialog's finished signal; the save dialog and the
 * folder picker only configure a dialog before handing it over. The folder picker's pick() starts
 * that coroutine and announces a chosen folder by signal.
 */
#include "native_file_dialogs.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>

#include <memory>

namespace {

/** Shows `dialog` without blocking and resumes with its first selected path, or none when it was cancelled. */
QCoro::Task<std::optional<QString>> selectedPath(std::unique_ptr<QFileDialog> dialog)
{
    // The coroutine owns the dialog through its unique_ptr while it waits, so the dialog lives
    // until its selection has been read and is deleted when the coroutine ends.
    QFileDialog *shown = dialog.get();
    shown->open();
    auto closing = qCoro(shown, &QDialog::finished);
    const int result = co_await closing;
    const QStringList files = shown->selectedFiles();
    // Rejection, an empty selection and an empty first path are all treated as a cancel.
    if (result != QDialog::Accepted || files.isEmpty() || files.first().isEmpty()) {
        co_return std::nullopt;
    }
    co_return QDir::toNativeSeparators(files.first());
}

} // namespace

QCoro::Task<std::optional<QString>> NativeSaveFileDialog::askSavePath(SaveFileRequest request)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, request.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(request.filterName);
    // The engine appends the extension itself: the dialog must not add one.
    dialog->setDefaultSuffix(QString());
    dialog->selectFile(request.proposedName);
    auto asking = selectedPath(std::move(dialog));
    co_return co_await asking;
}

QCoro::Task<std::optional<QString>> FolderPicker::askFolder(QString title)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    auto asking = selectedPath(std::move(dialog));
    co_return co_await asking;
}

void FolderPicker::pick()
{
    (void)pickAndAnnounce();
}

QCoro::Task<> FolderPicker::pickAndAnnounce()
{
    auto asking = askFolder(QStringLiteral("Selecionar pasta"));
    const std::optional<QString> folder = co_await asking;
    if (folder) {
        emit folderChosen(*folder);
    }
}
