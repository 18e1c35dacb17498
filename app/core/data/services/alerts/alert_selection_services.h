#pragma once

#include "alert_selection.h"
#include "alert_selection_keys.h"

#include <QCoroTask>

#include <memory>

class LocalStorage;

/** Reads one channel's selection; throws when the stored ticks are not readable. */
class LoadAlertSelectionService
{
public:
    LoadAlertSelectionService(std::shared_ptr<LocalStorage> storage, AlertSelectionKeys keys);
    [[nodiscard]] QCoro::Task<AlertSelection> call();

private:
    std::shared_ptr<LocalStorage> m_storage;
    AlertSelectionKeys m_keys;
};

/** Writes one channel's selection: ticks, selected names and the event types the channel sends. */
class SaveAlertSelectionService
{
public:
    SaveAlertSelectionService(std::shared_ptr<LocalStorage> storage, AlertSelectionKeys keys);
    /** Both columns without placeholders. */
    [[nodiscard]] QCoro::Task<> call(QList<BaseAlert> available, QList<BaseAlert> selected);

    /** "[true, false, true]"; "[]" without sub-alerts. */
    [[nodiscard]] static QString flagsText(const QList<bool> &flags);
    [[nodiscard]] static QStringList eventTypeNames(const QList<BaseAlert> &selected);

private:
    std::shared_ptr<LocalStorage> m_storage;
    AlertSelectionKeys m_keys;
};
