// Reads what vemo.exe's window with --controls shows, for a test that cannot
// read text off a screenshot nor see a child window from X:
//
//   read_controls text CONTROL    the control's text (the status line's, a button's)
//   read_controls place CONTROL   its place on the screen: X Y WIDTH HEIGHT
//
// CONTROL is one of the names below. Both through the ordinary calls any
// program may make on another's window (the system carries WM_GETTEXT
// across processes).
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "resource.h"

static const struct {
    const char* name;
    int id;
} CONTROLS[] = {
    {"status", IDC_STATUS},
    {"picture", IDC_PICTURE},
    {"timeline", IDC_TIMELINE},
    {"speed", IDC_SPEED},
    {"pause", IDC_PAUSE},
    {"step-back", IDC_STEP_BACK},
    {"step-forward", IDC_STEP_FORWARD},
    {"restart", IDC_RESTART},
    {"save", IDC_SAVE},
    {"open", IDC_OPEN},
};

int main(int argc, char** argv) {
    int id = 0;
    for (size_t i = 0; argc == 3 && i < sizeof CONTROLS / sizeof CONTROLS[0]; ++i) {
        if (strcmp(argv[2], CONTROLS[i].name) == 0) {
            id = CONTROLS[i].id;
        }
    }
    if (id == 0 || (strcmp(argv[1], "text") != 0 && strcmp(argv[1], "place") != 0)) {
        fprintf(stderr, "usage: read_controls text|place CONTROL\n");
        return 2;
    }
    HWND window = FindWindowA("VEMO", "vemo");
    if (window == NULL) {
        fprintf(stderr, "read_controls: no window of vemo.exe\n");
        return 1;
    }
    HWND control = GetDlgItem(window, id);
    if (control == NULL) {
        fprintf(stderr, "read_controls: vemo.exe shows no %s\n", argv[2]);
        return 1;
    }
    if (strcmp(argv[1], "text") == 0) {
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
