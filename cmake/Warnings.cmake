# Warnings for our own targets only; third-party headers come in as system includes.
add_library(voltara_warnings INTERFACE)
if(MSVC)
  target_compile_options(voltara_warnings INTERFACE /W4 /permissive-)
else()
  target_compile_options(voltara_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()
