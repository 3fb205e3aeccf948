#pragma once

#include <chrono>
#include <optional>

namespace win {

// How a control whose contents change often keeps to the screen's pace: a change is painted at
// once when the control last asked for a repaint a frame or more ago, and otherwise when that
// frame is over, together with every change made meanwhile. So the control repaints at most once
// a frame, each change of a slower stream gets a repaint of its own, and the newest contents are
// always what ends up on the screen.

using RepaintClock = std::chrono::steady_clock;

// How long a change waits before its repaint is asked for: zero for at once, at most a frame.
// lastRepaint is when the control last asked for one; nullopt before the first.
std::chrono::nanoseconds RepaintWait(std::optional<RepaintClock::time_point> lastRepaint,
                                     RepaintClock::time_point now, std::chrono::nanoseconds frame);

// A frame of a screen that refreshes refreshRate times a second; 60 Hz when the screen does not
// say (0 or less, or not a number).
std::chrono::nanoseconds FrameOf(double refreshRate);

}  // namespace win
