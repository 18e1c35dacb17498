#pragma once

#include "sentrex_api_services.h"

#include "core/platform/clock.h"

#include <memory>

/** Five heartbeats a second apart with the saved settings; any failure raises SentrexConnectionTestError. */
class TestConnectionServiceImpl
{
public:
    TestConnectionServiceImpl(std::shared_ptr<HeartbeatServiceImpl> heartbeat, std::shared_ptr<Clock> clock);

    [[nodiscard]] QCoro::Task<> call();

private:
    std::shared_ptr<HeartbeatServiceImpl> m_heartbeat;
    std::shared_ptr<Clock> m_clock;
};
