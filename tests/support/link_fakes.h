#pragma once

// Stand-ins for the live UPS link as screens and services see it: the latest reading, the connection state, the
// battery estimate and the internet flag, each set by the test.
#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/internet/internet_connection_service.h"

#include <QMetaObject>

#include <functional>
#include <optional>

class FakeStatusService final : public GetStatusService
{
public:
    std::optional<StatusModel> status;
    [[nodiscard]] std::optional<StatusModel> latestStatus() const override { return status; }
    void close() override {}
    void publish(std::optional<StatusModel> reading)
    {
        status = std::move(reading);
        emit statusPublished(status);
    }
};

/** Like the real one, tells a new subscriber the state through the event loop, then every change. */
class FakeConnectionService final : public GetConnectionStateService
{
public:
    FakeConnectionService() = default;
    explicit FakeConnectionService(bool isConnectedNow) : connected(isConnectedNow) {}

    bool connected = true;
    [[nodiscard]] bool isConnected() const override { return connected; }
    QMetaObject::Connection subscribe(QObject *context, std::function<void(bool)> receiver) override
    {
        QMetaObject::invokeMethod(context, [receiver, now = connected] { receiver(now); }, Qt::QueuedConnection);
        return connect(this, &GetConnectionStateService::connectionChanged, context, receiver);
    }
    void set(bool value)
    {
        connected = value;
        emit connectionChanged(value);
    }
};

class FakeBatteryService final : public BatteryChargeService
{
public:
    std::optional<double> charge = 87.5;
    [[nodiscard]] std::optional<double> value() const override { return charge; }
    [[nodiscard]] std::optional<double> previousValue() const override { return charge; }
};

class FakeInternetService final : public InternetConnectionService
{
public:
    std::optional<bool> connected = true;
    [[nodiscard]] std::optional<bool> isConnected() const override { return connected; }
    void close() override {}
};
