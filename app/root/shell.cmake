# The application shell: tray, close guard, application-wide listener.
