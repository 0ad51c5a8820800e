#include "shell/win32/present_frame.h"

namespace vemo {

void presentFrame(HDC surface, const FrameView& frame, ClientSize screen, ScaledPicture& scaled) {
    // GDI could stretch the picture itself, but which pixel it repeats is
    // the driver's choice; scalePicture's are the same on every system.
    const FrameView view = frame.width == screen.width && frame.height == screen.height
                               ? frame
                               : scalePicture(frame, screen.width, screen.height, scaled);
    if (view.pixels == nullptr || view.width <= 0 || view.height <= 0) {
        return;
    }
    // The picture's memory is already a 32-bit DIB: rows of `stride` BGRA
    // pixels from the top, which a negative height says.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = view.stride;
    info.bmiHeader.biHeight = -view.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(surface, 0, 0, static_cast<DWORD>(view.width),
                      static_cast<DWORD>(view.height), 0, 0, 0, static_cast<UINT>(view.height),
                      view.pixels, &info, DIB_RGB_COLORS);
}

}  // namespace vemo
