/*
 * Registers the block diagram's bloc, built from the connection, status and battery-charge
 * services with a release entry that closes it, and hands it out typed as a plain QObject.
 */
#include "monitor_module.h"

#include "block_monitoring_bloc.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/registry/service_registry.h"

void MonitorModule::registerServices(ServiceRegistry &registry)
{
    registry.singleton<BlockMonitoringBloc>(
        [](ServiceRegistry &r) {
            return std::make_shared<BlockMonitoringBloc>(r.get<GetConnectionStateService>(), r.get<GetStatusService>(),
                                                         r.get<BatteryChargeService>());
        },
        {.release = [](BlockMonitoringBloc &bloc) { bloc.close(); }});
}

std::shared_ptr<QObject> MonitorModule::bloc(ServiceRegistry &registry)
{
    // Returned as a QObject pointer so callers need not include or know the bloc's type.
    return registry.get<BlockMonitoringBloc>();
}
