#pragma once

#include "core/data/services/export_data/exporting_table.h"

#include <QList>
#include <QObject>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class BaseEvent;
class EventMediator;
class ExportDataService;
struct ExportDataNotificationType;

/** One item in progress: an action of the event mediator or an export. */
struct OnGoingEvent {
    QString description;
    bool isEvent = true;

    bool operator==(const OnGoingEvent &) const = default;
};

/**
 * What the running-event button lists, in the order the items came: the action the event mediator runs and the
 * export in progress. The button shows while the list is not empty; only actions can be interrupted.
 */
class RunningEventModel final : public QObject
{
    Q_OBJECT
    /** {"description", "isEvent"} per item. */
    Q_PROPERTY(QVariantList items READ itemsForView NOTIFY itemsChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY itemsChanged)

public:
    /** Starts from what runs now: the mediator's action, if any, and the table being exported, if any. */
    RunningEventModel(std::shared_ptr<BaseEvent> ongoing, std::optional<ExportingTable> exporting,
                      QObject *parent = nullptr);
    /** Wired to the mediator and the export engine; `interrupt` cancels the mediator's last event. */
    static std::shared_ptr<RunningEventModel> following(std::shared_ptr<EventMediator> mediator,
                                                        std::shared_ptr<ExportDataService> exports);

    [[nodiscard]] const QList<OnGoingEvent> &items() const { return m_items; }
    [[nodiscard]] QVariantList itemsForView() const;
    [[nodiscard]] bool visible() const { return !m_items.isEmpty(); }

    /** The mediator's action changed: an action adds its description, none removes every action. */
    void onOngoingEvent(const std::shared_ptr<BaseEvent> &event);
    /** An export notice: "exporting" adds the export, any other notice removes every export. */
    void onExportNotice(const ExportDataNotificationType &notice);
    /** An export failed: every export goes. */
    void onExportFailed();

    /** "Interromper Evento": asks the mediator to cancel its last event. */
    Q_INVOKABLE void interrupt();
    /** Cancels the mediator's last event without waiting; a failure is only logged. */
    static void cancelLastEvent(std::shared_ptr<EventMediator> mediator);

signals:
    void itemsChanged();

private:
    void removeAll(bool events);

    QList<OnGoingEvent> m_items;
    std::function<void()> m_interrupt;
};
