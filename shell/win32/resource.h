#pragma once

// Resource identifiers, shared by the resource script and the code. Plain
// defines: the resource compiler reads this file too. A string and the
// dialog share 103, the class-name string, the menu and the accelerator
// table share 109; each is looked up under its own resource type.

#define IDS_TITLE 103
#define IDS_WINDOW_CLASS 109

#define IDR_MAIN 109

#define IDI_MAIN 107
#define IDI_MAIN_SMALL 108

#define IDD_ABOUT 103

#define IDM_HELP_ABOUT 104
#define IDM_FILE_EXIT 105
// With --controls, put before Exit as the window starts.
#define IDM_FILE_MARK_CLIP 110
#define IDM_FILE_SAVE_CLIP 111
#define IDM_FILE_SAVE_NUMBERS 112
// The View menu, put before Help as the window starts when the overlays are
// offered (--controls, --arrows or --trails); Graph with --controls only.
#define IDM_VIEW_ARROWS 113
#define IDM_VIEW_TRAILS 114
#define IDM_VIEW_GRAPH 115
#define IDM_FILE_SAVE_BALLS 116

#define IDC_ABOUT_ICON 2

// The child windows of the main window with --controls, numbered as control
// identifiers; the tests find the status line and the picture by them.
#define IDC_PICTURE 1001
#define IDC_TIMELINE 1002
#define IDC_SPEED 1003
#define IDC_STATUS 1004
// An Open run under way, in the status line's place.
#define IDC_OPENING_LABEL 1005
#define IDC_OPENING 1006
#define IDC_SPEED_LABEL 1007
#define IDC_PAUSE 1010
#define IDC_STEP_BACK 1011
#define IDC_STEP_FORWARD 1012
#define IDC_RESTART 1013
#define IDC_SAVE 1014
#define IDC_OPEN 1015
#define IDC_CANCEL_OPEN 1016
#define IDC_MARK_CLIP 1017
#define IDC_SAVE_CLIP 1018
#define IDC_SAVE_NUMBERS 1019
// The energy graph's strip below the picture, while shown, and above it
// its legend and the shown frame's numbers.
#define IDC_GRAPH 1020
#define IDC_GRAPH_LEGEND 1021
#define IDC_GRAPH_NUMBERS 1022
