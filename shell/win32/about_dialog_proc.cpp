#include "shell/win32/main_window.h"

namespace vemo {

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // TRUE: the dialog manager focuses the first control that takes
            // it, the OK button.
            return TRUE;
        case WM_COMMAND:
            // OK sends IDOK; Escape and the close box send IDCANCEL.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace vemo
