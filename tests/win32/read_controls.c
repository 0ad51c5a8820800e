// Reads what vemo.exe's window with --controls shows, for a test that cannot
// read text off a screenshot:
//
//   read_controls status    the status line's text
//   read_controls picture   the picture's place on the screen: X Y WIDTH HEIGHT
//
// Both through the ordinary calls any program may make on another's window
// (WM_GETTEXT is carried across processes by the system).
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "resource.h"

int main(int argc, char** argv) {
    if (argc != 2 || (strcmp(argv[1], "status") != 0 && strcmp(argv[1], "picture") != 0)) {
        fprintf(stderr, "usage: read_controls status|picture\n");
        return 2;
    }
    HWND window = FindWindowA("VEMO", "vemo");
    if (window == NULL) {
        fprintf(stderr, "read_controls: no window of vemo.exe\n");
        return 1;
    }
    const int status = strcmp(argv[1], "status") == 0;
    HWND control = GetDlgItem(window, status ? IDC_STATUS : IDC_PICTURE);
    if (control == NULL) {
        fprintf(stderr, "read_controls: vemo.exe shows no controls\n");
        return 1;
    }
    if (status) {
        char text[512] = "";
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG,
                                 5000, &length)) {
            fprintf(stderr, "read_controls: vemo.exe does not answer\n");
            return 1;
        }
        printf("%s\n", text);
        return 0;
    }
    RECT rect;
    POINT origin = {0, 0};
    GetClientRect(control, &rect);
    ClientToScreen(control, &origin);
    printf("%ld %ld %ld %ld\n", origin.x, origin.y, rect.right, rect.bottom);
    return 0;
}
