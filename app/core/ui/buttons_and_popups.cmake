# Shared controls: buttons_and_popups (views, their C++ helpers and their icons).
