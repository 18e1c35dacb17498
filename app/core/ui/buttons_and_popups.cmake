# Shared controls: buttons_and_popups (views, their C++ helpers and their icons).
set_source_files_properties(core/ui/Snackbar.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
qt_target_qml_sources(voltara_ui
  QML_FILES
    core/ui/ButtonCore.qml
    core/ui/PopupCore.qml
    core/ui/ShadowCore.qml
    core/ui/ExportingPopupCore.qml
    core/ui/Snackbar.qml
    core/ui/SnackbarCard.qml
    core/ui/SnackbarHost.qml
  RESOURCES
    assets/icons/ok.svg
    assets/icons/alert.svg
    assets/icons/close_circle.svg
    assets/icons/close.svg
    assets/images/exporting.svg
    assets/images/exporting_success.svg
    assets/images/exporting_error.svg
)
