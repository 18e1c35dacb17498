#pragma once

namespace SceneGraphBackend {

/**
 * Draws the views with Qt Quick's software renderer unless the user picked a backend through QT_QUICK_BACKEND or
 * QSG_RHI_BACKEND. The views are flat and mostly still, and the application stays in memory all day: a graphics
 * driver's context (tens of megabytes, more than the rest of the application) is not worth it. Call before the first
 * window is made.
 */
void chooseDefault();

} // namespace SceneGraphBackend
