// Reads what vemo.exe's window with --controls shows, for a test that cannot
// read text off a screenshot nor see a child window from X:
//
//   read_controls text CONTROL    the control's text (the status line's, a button's)
//   read_controls place CONTROL   its place on the screen: X Y WIDTH HEIGHT
//   read_controls shown CONTROL...   for each, "yes" when it is visible, else "no"
//   read_controls checked CONTROL  "yes" when the button is checked (pressed in), else "no"
//   read_controls position opening   the progress bar's position, 0 to 1000
//   read_controls position timeline  the frame the timeline stands at
//   read_controls range timeline     the timeline's last frame
//   read_controls name CONTROL    what a screen reader names it by: the text of
//                                 the label just before it in the tab order
//   read_controls notice          the text of vemo.exe's message box, a line each
//
// CONTROL is one of the names below. All through the ordinary calls any
// program may make on another's window (the system carries WM_GETTEXT
// across processes).
#include <stdio.h>
#include <string.h>
#include <windows.h>
// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include "resource.h"

static const struct {
    const char* name;
    int id;
} CONTROLS[] = {
    {"status", IDC_STATUS},
    {"picture", IDC_PICTURE},
    {"timeline", IDC_TIMELINE},
    {"speed-label", IDC_SPEED_LABEL},
    {"speed", IDC_SPEED},
    {"pause", IDC_PAUSE},
    {"step-back", IDC_STEP_BACK},
    {"step-forward", IDC_STEP_FORWARD},
    {"restart", IDC_RESTART},
    {"save", IDC_SAVE},
    {"open", IDC_OPEN},
    {"opening-label", IDC_OPENING_LABEL},
    {"opening", IDC_OPENING},
    {"cancel", IDC_CANCEL_OPEN},
    {"mark-clip", IDC_MARK_CLIP},
    {"save-clip", IDC_SAVE_CLIP},
    {"save-numbers", IDC_SAVE_NUMBERS},
    {"graph", IDC_GRAPH},
    {"graph-legend", IDC_GRAPH_LEGEND},
    {"graph-numbers", IDC_GRAPH_NUMBERS},
};

// The control NAME names in vemo.exe's window, or NULL.
static HWND find_control(HWND window, const char* name) {
    for (size_t i = 0; i < sizeof CONTROLS / sizeof CONTROLS[0]; ++i) {
        if (strcmp(name, CONTROLS[i].name) == 0) {
            return GetDlgItem(window, CONTROLS[i].id);
        }
    }
    return NULL;
}

static int usage(void) {
    fprintf(
        stderr,
        "usage: read_controls text|place|position|range|name|checked CONTROL, shown CONTROL... or "
        "notice\n");
    return 2;
}

// A message box's text is in its static children (its icon is one too,
// with no text).
static BOOL CALLBACK print_static_text(HWND child, LPARAM found) {
    char kind[32] = "";
    char text[512] = "";
    if (GetClassNameA(child, kind, sizeof kind) && lstrcmpiA(kind, "Static") == 0 &&
        SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 5000,
                            NULL) &&
        text[0] != '\0') {
        printf("%s\n", text);
        *(int*)found = 1;
    }
    return TRUE;
}

static int print_text(HWND control) {
    char text[512] = "";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 5000,
                             &length)) {
        fprintf(stderr, "read_controls: vemo.exe does not answer\n");
        return 1;
    }
    printf("%s\n", text);
    return 0;
}

static int print_notice(void) {
    HWND box = FindWindowA("#32770", "vemo");
    int found = 0;
    if (box != NULL) {
        EnumChildWindows(box, print_static_text, (LPARAM)&found);
    }
    if (!found) {
        fprintf(stderr, "read_controls: vemo.exe shows no message box\n");
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "notice") == 0) {
        return print_notice();
    }
    if (argc < 3) {
        return usage();
    }
    const char* command = argv[1];
    const int many = strcmp(command, "shown") == 0;
    static const char* const ONE_CONTROL[] = {"text",  "place", "position",
                                              "range", "name",  "checked"};
    int known = many;
    for (size_t i = 0; i < sizeof ONE_CONTROL / sizeof ONE_CONTROL[0]; ++i) {
        known |= argc == 3 && strcmp(command, ONE_CONTROL[i]) == 0;
    }
    if (!known) {
        return usage();
    }
    HWND window = FindWindowA("VEMO", "vemo");
    if (window == NULL) {
        fprintf(stderr, "read_controls: no window of vemo.exe\n");
        return 1;
    }
    HWND controls[16];
    if (argc - 2 > (int)(sizeof controls / sizeof controls[0])) {
        return usage();
    }
    for (int i = 2; i < argc; ++i) {
        controls[i - 2] = find_control(window, argv[i]);
        if (controls[i - 2] == NULL) {
            fprintf(stderr, "read_controls: vemo.exe shows no %s\n", argv[i]);
            return 1;
        }
    }
    HWND control = controls[0];
    if (many) {
        for (int i = 2; i < argc; ++i) {
            printf("%s%s", i > 2 ? " " : "", IsWindowVisible(controls[i - 2]) ? "yes" : "no");
        }
        printf("\n");
        return 0;
    }
    if (strcmp(command, "position") == 0 || strcmp(command, "range") == 0) {
        const int progress = control == find_control(window, "opening");
        const UINT asked = strcmp(command, "range") == 0 ? TBM_GETRANGEMAX
                           : progress                    ? PBM_GETPOS
                                                         : TBM_GETPOS;
        DWORD_PTR value = 0;
        if (!SendMessageTimeoutA(control, asked, 0, 0, SMTO_ABORTIFHUNG, 5000, &value)) {
            fprintf(stderr, "read_controls: vemo.exe does not answer\n");
            return 1;
        }
        printf("%ld\n", (long)value);
        return 0;
    }
    if (strcmp(command, "checked") == 0) {
        DWORD_PTR state = 0;
        if (!SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state)) {
            fprintf(stderr, "read_controls: vemo.exe does not answer\n");
            return 1;
        }
        printf("%s\n", state == BST_CHECKED ? "yes" : "no");
        return 0;
    }
    if (strcmp(command, "name") == 0) {
        control = GetWindow(control, GW_HWNDPREV);
        char kind[32] = "";
        if (control == NULL || !GetClassNameA(control, kind, sizeof kind) ||
            lstrcmpiA(kind, "Static") != 0) {
            fprintf(stderr, "read_controls: no label just before %s\n", argv[2]);
            return 1;
        }
    }
    if (strcmp(command, "text") == 0 || strcmp(command, "name") == 0) {
        return print_text(control);
    }
    RECT rect;
    POINT origin = {0, 0};
    GetClientRect(control, &rect);
    ClientToScreen(control, &origin);
    printf("%ld %ld %ld %ld\n", origin.x, origin.y, rect.right, rect.bottom);
    return 0;
}
