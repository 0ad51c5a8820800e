/*
 * Decides which overlays a window starts with and which input toggles one, and applies a new
 * choice to the run's driver. overlaysAfter only works out the new state from the driver's present
 * one; nothing changes until setOverlays is given the result.
 */
#include "shell/run/run_overlays.h"

#include "shell/run/window_run.h"

namespace vemo {

Overlays startingOverlays(const RunOptions& options) {
    return {.arrows = options.arrows, .trails = options.trails};
}

bool overlaysOffered(const RunOptions& options) {
    return options.controls || options.arrows || options.trails;
}

std::optional<Overlays> overlaysAfter(const WindowRun& run, const RunInput& input) {
    if (!overlaysOffered(run.options)) {
        return std::nullopt;
    }
    // Stays NONE for input that is neither a key nor a button, which then ends in the nullopt
    // below.
    Control control = Control::NONE;
    if (input.kind == RunInput::Kind::KEY) {
        control = controlForKey(input.key);
    } else if (input.kind == RunInput::Kind::BUTTON) {
        control = input.control;
    }
    Overlays overlays = run.driver.overlays;
    if (control == Control::TOGGLE_ARROWS) {
        overlays.arrows = !overlays.arrows;
    } else if (control == Control::TOGGLE_TRAILS) {
        overlays.trails = !overlays.trails;
    } else {
        return std::nullopt;
    }
    return overlays;
}

void setOverlays(WindowRun& run, Overlays overlays) {
    FrameDriver& driver = run.driver;
    // Read before driver.overlays is overwritten; afterwards, trails just turned on would look
    // like trails that were on already.
    const bool trailsTurnedOn = overlays.trails && !driver.overlays.trails;
    driver.overlays = overlays;
    if (!overlays.trails) {
        clearTrails(driver.trails);
    } else if (trailsTurnedOn && !run.options.controls && driver.framesStepped != 0) {
        // A controlled run keeps its trails from its history at the paint;
        // a plain one feeds them as it steps, from the frame shown on.
        clearTrails(driver.trails);
        // framesStepped is a count, so the shown frame is one less: after 120 steps it is frame
        // 119. The test for 0 above keeps this from wrapping.
        feedTrails(driver.trails, driver.framesStepped - 1, driver.lastElapsed, driver.world);
    }
    if (run.platform.showOverlays) {
        run.platform.showOverlays(overlays);
    }
    if (run.platform.repaint) {
        run.platform.repaint();
    }
}

}  // namespace vemo
