#pragma once

#include "export_column.h"
#include "export_data_notification_type.h"
#include "export_type.h"
#include "exporting_exception.h"
#include "exporting_table.h"
#include "row_stream.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class SaveFileDialog;

/**
 * The export engine: turns a row stream into one CSV, XLSX or PDF file, one export at a time. The outcome of an
 * export is never thrown at the caller: it is announced on `notified` and `failed`, which the application shell
 * turns into popups, to the listeners present at the moment (nothing is replayed).
 */
class ExportDataService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ExportDataService() override = default;

    /**
     * Exports `rows` under `columns` as a file of `type`. `path` is the file name without extension; without one
     * the user is asked with the save dialog. The extension is always appended, also to a name that ends with it.
     */
    [[nodiscard]] virtual QCoro::Task<> call(QList<ExportColumn> columns, ExportingTable table,
                                             std::shared_ptr<RowStream> rows, ExportType type,
                                             std::optional<QString> path = std::nullopt) = 0;

    /** The table of the export in progress (the busy marker), or none. */
    [[nodiscard]] virtual std::optional<ExportingTable> exportingTable() const = 0;

signals:
    /** {table, exporting} when the writing starts, {path, success} when the file is in place. */
    void notified(const ExportDataNotificationType &notice);
    /** An export that was refused or failed. */
    void failed(std::shared_ptr<const ExportingException> error);
    void exportingTableChanged();
};

class ExportDataServiceImpl final : public ExportDataService
{
    Q_OBJECT

public:
    /** Without a dialog (a process without a user interface), exports without a path end as if cancelled. */
    explicit ExportDataServiceImpl(std::shared_ptr<SaveFileDialog> dialog, QObject *parent = nullptr);
    ~ExportDataServiceImpl() override;

    [[nodiscard]] QCoro::Task<> call(QList<ExportColumn> columns, ExportingTable table, std::shared_ptr<RowStream> rows,
                                     ExportType type, std::optional<QString> path = std::nullopt) override;
    [[nodiscard]] std::optional<ExportingTable> exportingTable() const override { return m_exportingTable; }

private:
    void setExportingTable(std::optional<ExportingTable> table);
    void refuseConcurrent();

    std::shared_ptr<SaveFileDialog> m_dialog;
    std::optional<ExportingTable> m_exportingTable;
};
