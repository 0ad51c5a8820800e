// Sends vemo.exe's main window what Windows sends it when the window is
// dragged onto a monitor of another density: WM_DPICHANGED with the new
// density and the place and size suggested for it there. Under Wine, whose
// density is one for the whole session, nothing else can.
//
// usage: send_dpi_change DPI LEFT TOP WIDTH HEIGHT
//
// The suggested rectangle travels by address; a message sent to another
// process is not copied for it, so it is written into vemo.exe's memory.
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: send_dpi_change DPI LEFT TOP WIDTH HEIGHT\n");
        return 2;
    }
    const int dpi = atoi(argv[1]);
    const int left = atoi(argv[2]);
    const int top = atoi(argv[3]);
    const RECT suggested = {left, top, left + atoi(argv[4]), top + atoi(argv[5])};
    HWND window = FindWindowA("VEMO", "vemo");
    DWORD process_id = 0;
    if (window == NULL || GetWindowThreadProcessId(window, &process_id) == 0) {
        fprintf(stderr, "send_dpi_change: no window of vemo.exe\n");
        return 1;
    }
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    void* there = process != NULL ? VirtualAllocEx(process, NULL, sizeof suggested,
                                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                                  : NULL;
    if (there == NULL || !WriteProcessMemory(process, there, &suggested, sizeof suggested, NULL)) {
        fprintf(stderr, "send_dpi_change: cannot write into vemo.exe\n");
        return 1;
    }
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)there);
    VirtualFreeEx(process, there, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
