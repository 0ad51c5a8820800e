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

#define IDC_ABOUT_ICON 2
