/*
 * Runs one export at a time. call takes the given path or asks the save dialog, marks the table as
 * exporting, streams the rows into a writer for the chosen type, and emits a success notice with
 * the written path or a failure. The exporting table is both the lock and the published state, so
 * a call during an export is refused with ConcurrentExportError.
 */
#include "export_data_service.h"

#include "export_file_writer.h"
#include "save_file_dialog.h"

#include "core/platform/log_categories.h"
#include "core/platform/worker.h"

#include <QPointer>

#include <exception>

namespace {

/** Writes the whole file: the rows are read page by page while a worker thread writes the previous page. */
QCoro::Task<> writeExportFile(QString targetPath, ExportType type, QList<ExportColumn> columns,
                              std::shared_ptr<RowStream> rows)
{
    // Shared with the worker jobs: a job still running when this coroutine unwinds keeps the writer alive, and the
    // writer removes its temporary file when the last owner lets go.
    std::shared_ptr<ExportFileWriter> writer = makeExportFileWriter(type, std::move(targetPath), std::move(columns));
    auto beginning = onWorker([writer] { writer->begin(); });
    co_await beginning;

    auto firstPage = rows->next();
    std::optional<RowPage> page = co_await firstPage;
    // An empty stream gets only begin and finish, so the file holds just what they write.
    while (page) {
        auto writing = onWorker([writer, delivered = std::move(*page)] { writer->writePage(delivered); });
        // The next page loads while the worker writes this one.
        std::exception_ptr loadError;
        try {
            auto loading = rows->next();
            page = co_await loading;
        } catch (...) {
            loadError = std::current_exception();
        }
        // The write is awaited before a load error is rethrown; if both fail, the write's error is
        // the one thrown.
        co_await writing;
        if (loadError) {
            std::rethrow_exception(loadError);
        }
    }
    auto finishing = onWorker([writer] { writer->finish(); });
    co_await finishing;
}

} // namespace

ExportDataServiceImpl::ExportDataServiceImpl(std::shared_ptr<SaveFileDialog> dialog, QObject *parent)
    : ExportDataService(parent), m_dialog(std::move(dialog))
{
}

ExportDataServiceImpl::~ExportDataServiceImpl() = default;

void ExportDataServiceImpl::setExportingTable(std::optional<ExportingTable> table)
{
    m_exportingTable = table;
    emit exportingTableChanged();
}

void ExportDataServiceImpl::refuseConcurrent()
{
    qCInfo(lcExport) << "export refused: another one is in progress";
    emit failed(std::make_shared<ConcurrentExportError>());
}

QCoro::Task<> ExportDataServiceImpl::call(QList<ExportColumn> columns, ExportingTable table,
                                          std::shared_ptr<RowStream> rows, ExportType type, std::optional<QString> path)
{
    // A busy service refuses at once, without opening the dialog.
    if (m_exportingTable) {
        refuseConcurrent();
        co_return;
    }
    QPointer<ExportDataServiceImpl> self(this);
    QString base;
    if (path) {
        base = *path;
    } else {
        if (!m_dialog) {
            qCWarning(lcExport) << "no save dialog in this process: export dropped";
            co_return;
        }
        // The service stays free while the dialog is open, so another export may start meanwhile.
        auto asking = m_dialog->askSavePath(SaveFileRequest::forType(type));
        const std::optional<QString> chosen = co_await asking;
        // If the dialog was dismissed or the service was destroyed meanwhile, nothing is emitted.
        if (!self || !chosen) {
            co_return;
        }
        // Checked again, since another export may have begun while the dialog was open.
        if (m_exportingTable) {
            refuseConcurrent();
            co_return;
        }
        base = *chosen;
    }

    // The target is the base plus a dot and the type's name, never the dialog's answer as it
    // stands.
    const QString target = base + QLatin1Char('.') + exportTypeName(type);
    setExportingTable(table);
    emit notified({std::nullopt, table, ExportingStatus::exporting});
    qCInfo(lcExport).noquote() << "exporting" << exportingTableDisplayName(table) << "to" << target;

    std::shared_ptr<const ExportingException> error;
    try {
        auto writing = writeExportFile(target, type, std::move(columns), std::move(rows));
        co_await writing;
    } catch (const ExportingException &e) {
        // An export exception keeps its own type through clone; only an ExportingError logs its
        // detail.
        error = e.clone();
        if (const auto *other = dynamic_cast<const ExportingError *>(&e)) {
            qCWarning(lcExport).noquote() << "export failed:" << other->detail();
        }
    } catch (const std::exception &e) {
        qCWarning(lcExport).noquote() << "export failed:" << QString::fromLocal8Bit(e.what());
        // Other exceptions become an ExportingError carrying their message.
        error = std::make_shared<ExportingError>(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        error = std::make_shared<ExportingError>();
    }
    // If the service was destroyed during the write, nothing is reset or emitted.
    if (!self) {
        co_return;
    }
    // The lock is released before the outcome is emitted, so a handler may start the next export
    // at once.
    setExportingTable(std::nullopt);
    if (error) {
        emit failed(error);
    } else {
        qCInfo(lcExport).noquote() << "exported" << target;
        emit notified({target, std::nullopt, ExportingStatus::success});
    }
}
