/*
 * Checks the Sentrex connection by sending five heartbeats in turn. The first heartbeat whose code
 * is not the success code ends the check with SentrexConnectionTestError. A heartbeat that throws
 * is logged and then checked the same way.
 */
#include "test_connection_service_impl.h"

#include "sentrex_exception.h"
#include "sentrex_keys.h"

#include "core/platform/log_categories.h"

TestConnectionServiceImpl::TestConnectionServiceImpl(std::shared_ptr<HeartbeatServiceImpl> heartbeat,
                                                     std::shared_ptr<Clock> clock)
    : m_heartbeat(std::move(heartbeat)), m_clock(std::move(clock))
{
}

QCoro::Task<> TestConnectionServiceImpl::call()
{
    for (int i = 0; i < 5; ++i) {
        int code = 0;
        try {
            code = (co_await m_heartbeat->call()).code;
        } catch (const std::exception &error) {
            qCWarning(lcNotify) << "Sentrex connection test:" << error.what();
        }
        if (code != SentrexKeys::success) {
            throw SentrexConnectionTestError();
        }
        // The pause also follows the fifth heartbeat, so a passing test takes at least five
        // seconds.
        co_await m_clock->sleep(std::chrono::seconds(1));
    }
}
