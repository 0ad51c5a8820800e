#pragma once

#include <windows.h>

namespace vemo {

// The picture with --controls: a child window of its own, so that
// presenting a frame stays a copy to (0, 0) of a surface whose client area
// is the frame's, exactly as without controls, and so that only the
// picture repaints at the frame rate. It paints and paces the run as the
// main window does without controls, and takes the pointers.
inline constexpr char PICTURE_CLASS[] = "VEMO_PICTURE";

void registerPictureClass(HINSTANCE instance);

}  // namespace vemo
