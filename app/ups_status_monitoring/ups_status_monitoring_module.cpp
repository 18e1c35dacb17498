/*
 * Registers the start screen's state holder as a singleton built from four services fetched from
 * the same registry, with a release hook that closes it. bloc fetches that registered holder from
 * the registry.
 */
#include "ups_status_monitoring_module.h"

#include "ups_status_monitoring_bloc.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/internet/internet_connection_service.h"
#include "core/registry/service_registry.h"

void UpsStatusMonitoringModule::registerServices(ServiceRegistry &registry)
{
    registry.singleton<UpsStatusMonitoringBloc>(
        [](ServiceRegistry &r) {
            return std::make_shared<UpsStatusMonitoringBloc>(r.get<GetConnectionStateService>(),
                                                             r.get<GetStatusService>(), r.get<BatteryChargeService>(),
                                                             r.get<InternetConnectionService>());
        },
        {.release = [](UpsStatusMonitoringBloc &bloc) { bloc.close(); }});
}

std::shared_ptr<QObject> UpsStatusMonitoringModule::bloc(ServiceRegistry &registry)
{
    return registry.get<UpsStatusMonitoringBloc>();
}
