#pragma once

#include <string>

namespace vemo {

struct ClipStretch;
struct RunRecord;

// The run's dialogs over the main window with --controls: its notices and
// the file dialogs of Save run, Save clip, Save numbers and Open run.

// A notice of the run's, in one line (a refused save or open, a run whose
// checkpoints differ), in a message box with the icon of its kind
// (noticeKind); the run goes on behind it.
void notice(const std::string& line);

// Save run: asks where, offering the usual name, and writes the text taken
// when the user asked; the run goes on while the dialog is open. A refusal
// comes back as a notice.
void saveWithDialog(const std::string& text);

// Save clip: asks where as Save run does, offering a GIF's usual name, and
// writes the stretch taken when the user asked, its progress shown with
// Cancel once it takes a while (clip_saving.h). A refusal comes back as a
// notice.
void saveClipWithDialog(const ClipStretch& clip);

// Save numbers: asks where as Save run does, offering a CSV's usual name,
// and writes the numbers of `record` (shownRecord, taken when the user
// asked) slice by slice, its progress shown with Cancel as Save clip's. A
// refusal comes back as a notice.
void saveNumbersWithDialog(const RunRecord& record);

// Save table of balls: asks where as Save numbers does, and writes `csv`
// (shownBallsCsv, taken when the user asked) as Save run writes its text.
void saveBallsWithDialog(const std::string& csv);

// Open run: asks which file and opens it in the run.
void openWithDialog();

}  // namespace vemo
