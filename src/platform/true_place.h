#pragma once
// Where a window without a frame really stands. Under a slow window manager the X server can
// report such a window's place while the window manager is still putting it there: Qt then
// believes the window stands at the screen's corner though it stands where the program put it,
// and what opens from it (a list, a tip) or is measured against it goes astray. A window kept
// this way takes its place from the X server when it comes on the screen and when the system
// reports it moved.

class QWidget;

namespace platform {

// Keeps the frameless window's place as the X server has it (a window with a frame, or a
// platform other than X, is left as Qt reports it). Lasts as long as the window.
void keepTruePlace(QWidget& window);

}  // namespace platform
