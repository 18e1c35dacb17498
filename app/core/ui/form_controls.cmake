# Shared controls: form_controls (views, their C++ helpers and their icons).
