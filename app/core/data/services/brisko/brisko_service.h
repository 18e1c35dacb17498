#pragma once

#include "ups_errors.h"

#include "core/models/status_model.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

/**
 * The UPS: its connection state and its command set. Queries wait for the reply; action commands only queue the
 * command and return (a failure to send reaches nobody), but argument errors are thrown at once.
 */
class BriskoService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~BriskoService() override = default;

    [[nodiscard]] virtual bool isConnected() const = 0;

    /** Throws UPSNotConnectedError, UPSResponseNotRecognizedError, or the link's error when it is dropped. */
    [[nodiscard]] virtual QCoro::Task<StatusModel> getStatus() = 0;
    /** The rating; none when the reply has no rating line. */
    [[nodiscard]] virtual QCoro::Task<std::optional<SpecsModel>> getSpecs() = 0;

    virtual void runTest(int minutes) = 0;
    virtual void runQuickTest() = 0;
    virtual void runLowBatteryTest() = 0;
    virtual void shutdown(double minutes) = 0;
    virtual void restart(double shutdownMinutes, double restoreMinutes) = 0;
    virtual void cancelShutdown() = 0;
    virtual void cancelTest() = 0;
    virtual void toggleBeep() = 0;

signals:
    void connectionChanged(bool connected);
};

/** The battery rating, asked of the UPS. */
class GetSpecsService
{
public:
    virtual ~GetSpecsService() = default;
    [[nodiscard]] virtual QCoro::Task<std::optional<SpecsModel>> call() = 0;
};
