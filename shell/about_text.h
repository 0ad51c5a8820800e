#pragma once

// The About box's two lines, shared by the Qt shell and the Windows
// resource script. Macros because the resource compiler reads nothing else.
#define VEMO_ABOUT_VERSION_LINE "vemo Version 1.0"
#define VEMO_ABOUT_LINE "Sixty balls fall and bounce."
