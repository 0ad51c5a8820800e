/*
 * Extends the main window's menu bar at the start according to the run's options, then translates
 * chosen items into inputs for the run. Most commands go through a table from menu id to control,
 * while saving the balls goes straight to its dialog. Choosing an overlay or the graph sets no
 * check mark here; the marks change only when the check functions are called with what is shown.
 */
#include "shell/win32/run_menus.h"

#include <utility>

#include "shell/run/run_numbers.h"
#include "shell/run/window_run.h"
#include "shell/texts.h"
#include "shell/win32/resource.h"
#include "shell/win32/run_dialogs.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// What each of the run's items does: what its key or button does.
struct RunMenuItem {
    WORD id;
    Control control;
};

// Save balls has no entry, since takeRunMenuCommand handles its id before searching here.
constexpr RunMenuItem RUN_MENU_ITEMS[] = {
    {IDM_FILE_MARK_CLIP, Control::MARK_CLIP},       {IDM_FILE_SAVE_CLIP, Control::SAVE_CLIP},
    {IDM_FILE_SAVE_NUMBERS, Control::SAVE_NUMBERS}, {IDM_VIEW_ARROWS, Control::TOGGLE_ARROWS},
    {IDM_VIEW_TRAILS, Control::TOGGLE_TRAILS},      {IDM_VIEW_GRAPH, Control::TOGGLE_GRAPH},
};

void addFileItems(HMENU file) {
    // Each insertion pushes File's existing items down, so counting up keeps these four in the
    // listed order at 0 to 3, with the separator at 4.
    UINT at = 0;
    for (const auto& [id, text] :
         {std::pair{IDM_FILE_MARK_CLIP, VEMO_MENU_FILE_MARK_CLIP},
          std::pair{IDM_FILE_SAVE_CLIP, VEMO_MENU_FILE_SAVE_CLIP},
          std::pair{IDM_FILE_SAVE_NUMBERS, VEMO_MENU_FILE_SAVE_NUMBERS "\tCtrl+E"},
          std::pair{IDM_FILE_SAVE_BALLS, VEMO_MENU_FILE_SAVE_BALLS}}) {
        InsertMenuA(file, at++, MF_BYPOSITION | MF_STRING, id, text);
    }
    InsertMenuA(file, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void addViewMenu(HMENU bar, bool controls) {
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, IDM_VIEW_ARROWS, VEMO_MENU_VIEW_ARROWS "\tA");
    AppendMenuA(view, MF_STRING, IDM_VIEW_TRAILS, VEMO_MENU_VIEW_TRAILS "\tT");
    if (controls) {
        AppendMenuA(view, MF_STRING, IDM_VIEW_GRAPH, VEMO_MENU_VIEW_GRAPH "\tG");
    }
    // Before Help, the last of the bar.
    const int help = GetMenuItemCount(bar) - 1;
    // With File and Help alone the count is 2: View goes in at 1 and Help moves to 2. The bar then
    // owns the popup and destroys it with itself.
    InsertMenuA(bar, static_cast<UINT>(help), MF_BYPOSITION | MF_POPUP,
                reinterpret_cast<UINT_PTR>(view), VEMO_MENU_VIEW);
}

void check(UINT id, bool checked) {
    // By command, the search reaches into the bar's submenus, so no handle to View need be kept.
    CheckMenuItem(GetMenu(shell.controls.main), id,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void addRunMenus(HWND main) {
    const RunOptions& options = shell.run.options;
    HMENU bar = GetMenu(main);
    if (options.controls) {
        addFileItems(GetSubMenu(bar, 0));
    }
    if (overlaysOffered(options)) {
        addViewMenu(bar, options.controls);
        // The marks are set through shell.controls.main, which must already hold this window.
        checkOverlayItems(shell.run.driver.overlays);
    }
    // Windows does not redraw a bar by itself when it changes after the window's creation.
    DrawMenuBar(main);
}

bool takeRunMenuCommand(WORD id) {
    if (id == IDM_FILE_SAVE_BALLS) {
        // A file of the shown frame, no input to the run, as in the Qt window.
        saveBallsWithDialog(shownBallsCsv(shell.run));
        return true;
    }
    for (const RunMenuItem& item : RUN_MENU_ITEMS) {
        if (item.id == id) {
            // The run decides, and its answer (showOverlays, showGraph)
            // sets the check marks.
            (void)takeInput(shell.run, buttonInput(item.control, false));
            return true;
        }
    }
    return false;
}

void checkOverlayItems(Overlays shown) {
    check(IDM_VIEW_ARROWS, shown.arrows);
    check(IDM_VIEW_TRAILS, shown.trails);
}

// Without --controls the menu has no graph item, and the call changes nothing.
void checkGraphItem(bool shown) {
    check(IDM_VIEW_GRAPH, shown);
}

}  // namespace vemo
