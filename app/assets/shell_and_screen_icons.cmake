# Icons and images of the main window, the live screens and the shell's dialogs.
