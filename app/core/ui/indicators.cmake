# Shared controls: indicators (views, their C++ helpers and their icons).
target_sources(voltara_ui PRIVATE
  core/ui/indicators/beep_button_model.h
  core/ui/indicators/beep_button_model.cpp
  core/ui/indicators/breadcrumb_items.h
  core/ui/indicators/breadcrumb_items.cpp
  core/ui/indicators/breadcrumbs.h
  core/ui/indicators/breadcrumbs.cpp
  core/ui/indicators/ups_power_status_model.h
  core/ui/indicators/ups_power_status_model.cpp
)
# The generated type registrations include the headers of QML types by file name.
target_include_directories(voltara_ui PRIVATE core/ui/indicators)
qt_target_qml_sources(voltara_ui
  QML_FILES
    core/ui/TooltipCore.qml
    core/ui/LoadingListCore.qml
    core/ui/NoConnectionCore.qml
    core/ui/UpsPowerStatusCore.qml
    core/ui/BeepButton.qml
    core/ui/BreadcrumbCore.qml
  RESOURCES
    assets/icons/arrow_right.svg
    assets/icons/beep_disabled.svg
    assets/icons/beep_enabled.svg
    assets/icons/beep_loading.svg
    assets/icons/ups_power_status_battery_mode.svg
    assets/icons/ups_power_status_connected.svg
    assets/icons/ups_power_status_failure.svg
    assets/icons/ups_power_status_fully_recharged.svg
    assets/icons/ups_power_status_loading.svg
    assets/icons/ups_power_status_not_connected.svg
    assets/icons/usb_not_connected.svg
    assets/icons/warning.svg
)
