#pragma once

#include "app_state.h"

#include <QMetaObject>
#include <QObject>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>

class AppNotifier;
class BatteryChangeService;
class ExportDataService;
class ShowTutorialService;

/**
 * The application-wide hub: turns tutorial requests, notified events and channel errors, export notices and battery
 * reminders into states that the window shows as dialogs over whatever screen is open. Every event makes a new
 * state, also one equal to the last (the same notice twice is shown twice).
 */
class AppBloc final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateEmitted)

public:
    AppBloc(std::shared_ptr<ShowTutorialService> tutorials, std::shared_ptr<AppNotifier> notifier,
            std::shared_ptr<ExportDataService> exports, std::shared_ptr<BatteryChangeService> batteryChange,
            QObject *parent = nullptr);
    ~AppBloc() override;

    [[nodiscard]] const AppState &state() const { return m_state; }
    /** The current state as the views read it (see `appStateView`). */
    [[nodiscard]] QVariantMap view() const { return appStateView(m_state); }

    // The events.
    void showTutorial(TutorialPages pages, bool markAsPresented);
    void showEventOrFailure(Event event);
    void showEventOrFailureError(std::exception_ptr error);
    void showExportingStatus(ExportDataNotificationType notice);
    void showExportingStatusError(std::shared_ptr<const ExportingException> error);
    void showBatteryNeedsChange(BatteryChangeModel record);
    /** The help button: the tutorial of `route`, without marking it as presented; nothing for a route without one. */
    Q_INVOKABLE void showHelp(const QString &route);
    /** From the menu: the battery dialog with the current record, if any. */
    Q_INVOKABLE void showBatteryChange();
    /** From the battery dialog: saves the record (the service then takes it as current). */
    [[nodiscard]] QCoro::Task<> saveBatteryChangeData(BatteryChangeModel record);
    Q_INVOKABLE void saveBatteryChange(const QDateTime &lastChangeDate, int changeFrequency);

    /** Cancels the four subscriptions; later events change nothing. */
    void close();

signals:
    void stateEmitted();

private:
    void emitState(AppState state);
    QCoro::Task<> saveFromDialog(BatteryChangeModel record);

    std::shared_ptr<ShowTutorialService> m_tutorials;
    std::shared_ptr<BatteryChangeService> m_batteryChange;
    QList<QMetaObject::Connection> m_subscriptions;
    AppState m_state = InitialState{};
    bool m_closed = false;
};
