#pragma once

#include <optional>

namespace vemo {

struct RunView;

// What the controls show of the run with --controls: the platform's
// showRunState and showOpening.

// The run's state: the status line, the timeline's range and place, the
// pause button's word, whether the clip's mark is set and the speed; each
// only when it changed.
void showRunState(const RunView& view);

// An opening's progress in the status line's place, or with none the
// status line again; the window keeps its size either way.
void showOpening(std::optional<double> done);

// The same band for what else takes a while (a clip being saved), its bar
// named by `label`.
void showProgress(const char* label, std::optional<double> done);

}  // namespace vemo
