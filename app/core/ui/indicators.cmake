# Shared controls: indicators (views, their C++ helpers and their icons).
