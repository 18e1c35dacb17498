/*
 * Starts each battery test by sending its UPS command without waiting for the test to end, and
 * builds the label shown for each test.
 */
#include "test_events.h"

#include "core/data/services/brisko/brisko_service.h"

QCoro::Task<> QuickTestEvent::call()
{
    m_brisko->runQuickTest();
    co_return;
}

QString QuickTestEvent::description() const
{
    return QStringLiteral("Teste bateria (10s)");
}

QCoro::Task<> MinutesTestEvent::call()
{
    m_brisko->runTest(m_minutes);
    co_return;
}

QString MinutesTestEvent::description() const
{
    // The label carries the minutes set at the time it is read, so 5 gives "Teste bateria (5m)".
    return QStringLiteral("Teste bateria (%1m)").arg(m_minutes);
}

QCoro::Task<> LowBatteryTestEvent::call()
{
    m_brisko->runLowBatteryTest();
    co_return;
}

QString LowBatteryTestEvent::description() const
{
    return QStringLiteral("Teste bateria (autonomia baixa)");
}
