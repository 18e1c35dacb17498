#pragma once

#include "core/models/status_model.h"

#include <QObject>

#include <optional>

/**
 * The once-a-second status poll: every reading is published to the current subscribers (nothing is replayed to a
 * later one), and the latest one is kept for those who only look.
 */
class GetStatusService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~GetStatusService() override = default;

    /** The last reading published; none while the UPS is not connected. */
    [[nodiscard]] virtual std::optional<StatusModel> latestStatus() const = 0;
    /** Ends the publication (release of the registry). */
    virtual void close() = 0;

signals:
    /** A reading (none when a failed exchange re-publishes an empty latest reading). */
    void statusPublished(const std::optional<StatusModel> &status);
};

/** Whether the UPS is connected, and the changes. The first subscriber is told the current state. */
class GetConnectionStateService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~GetConnectionStateService() override = default;

    [[nodiscard]] virtual bool isConnected() const = 0;
    /**
     * Connects `receiver` to the connection changes and tells it the current state at once (through the
     * event loop, so it arrives after the caller has finished setting itself up).
     */
    virtual QMetaObject::Connection subscribe(QObject *context, std::function<void(bool)> receiver) = 0;

signals:
    void connectionChanged(bool connected);
};
