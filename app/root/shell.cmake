# The application shell: the application-wide hub, the close guard, the tray and the file dialogs.
target_sources(voltara_ui PRIVATE
  root/app_state.h
  root/app_state.cpp
  root/app_bloc.h
  root/app_bloc.cpp
  root/application_closing_status.h
  root/application_closing_status.cpp
  root/prevent_close_model.h
  root/prevent_close_model.cpp
  root/system_tray.h
  root/system_tray.cpp
  root/native_file_dialogs.h
  root/native_file_dialogs.cpp
  root/window_capture.h
  root/window_capture.cpp
  root/shell_actions.h
  root/shell_actions.cpp
  sentrex/sentrex_popup_bloc.h
  sentrex/sentrex_popup_bloc.cpp
  tutorial/show_tutorial_service.h
  tutorial/show_tutorial_service.cpp
  utils/tutorial_content.h
)
qt_target_qml_sources(voltara_ui
  RESOURCES
    assets/images/system_tray_icon.ico
)
