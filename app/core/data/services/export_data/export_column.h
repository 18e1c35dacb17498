#pragma once

#include <QList>
#include <QPair>
#include <QString>

/** One column of an export: its header as written in the file and the key of its value in each row map. */
struct ExportColumn {
    QString label;
    QString key;

    /** The columns of a record type, from its (key, label) list, in that order. */
    [[nodiscard]] static QList<ExportColumn> fromRecordColumns(const QList<QPair<QString, QString>> &columns)
    {
        QList<ExportColumn> list;
        list.reserve(columns.size());
        for (const auto &[key, label] : columns) {
            list.append({label, key});
        }
        return list;
    }

    bool operator==(const ExportColumn &) const = default;
};
