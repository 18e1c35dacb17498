# The screens: each module's state holder and views, and the screen-module lifecycle.
target_sources(voltara_ui PRIVATE
  screen_modules.h
  screen_modules.cpp
  ups_status_monitoring/ups_status_monitoring_model.h
  ups_status_monitoring/ups_status_monitoring_model.cpp
  ups_status_monitoring/ups_status_monitoring_bloc.h
  ups_status_monitoring/ups_status_monitoring_bloc.cpp
  ups_status_monitoring/ups_status_monitoring_module.h
  ups_status_monitoring/ups_status_monitoring_module.cpp
  block_monitoring/block_monitoring_model.h
  block_monitoring/block_monitoring_model.cpp
  block_monitoring/block_monitoring_bloc.h
  block_monitoring/block_monitoring_bloc.cpp
  block_monitoring/monitor_module.h
  block_monitoring/monitor_module.cpp
  running_event/running_event_model.h
  running_event/running_event_model.cpp
  utils/live_status_subscription.h
  utils/live_status_subscription.cpp
)
