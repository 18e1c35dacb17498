# Icons and images of the main window, the live screens and the shell's dialogs.
qt_target_qml_sources(voltara_ui
  RESOURCES
    assets/images/zorvantel_logo.svg
    # header and side menu
    assets/icons/menu.svg
    assets/icons/dark_mode_icon.svg
    assets/icons/light_mode_icon.svg
    assets/icons/help.svg
    assets/icons/home.svg
    assets/icons/monitor.svg
    assets/icons/control_panel.svg
    assets/icons/settings.svg
    assets/icons/support.svg
    # status dashboard and block diagram
    assets/icons/plug.svg
    assets/icons/ups_voltage.svg
    assets/icons/ups_power.svg
    assets/icons/ups_frequency.svg
    assets/icons/internet_connected.svg
    assets/icons/internet_not_connected.svg
    assets/icons/temperature.svg
    assets/icons/battery_charge.svg
    assets/icons/power_supply.svg
    assets/icons/raw_stabilizer.svg
    assets/icons/raw_battery.svg
    assets/icons/raw_inverter.svg
    # running-event button and dialogs
    assets/icons/ongoing_event.svg
    assets/icons/calendar.svg
    assets/icons/info.svg
    assets/icons/package.svg
    # illustrations of the e-mail and Sentrex popups
    assets/icons/mail_error.svg
    assets/icons/Sentrex_error.svg
    assets/icons/Sentrex_ok.svg
    assets/icons/Sentrex_test.svg
)
