#pragma once

namespace vemo {

// Population.
inline constexpr unsigned BALL_COUNT = 60;
inline constexpr int MIN_RADIUS = 5;
inline constexpr int RADIUS_CHOICES = 12;
inline constexpr int MASS_PER_RADIUS = 15;

// Time step. The doubles are meant as doubles: 0.8 is not 0.8f, and the
// difference shows in the last bits of every bounce.
inline constexpr double TIME_SCALE = 0.01;  // simulation seconds per elapsed millisecond
inline constexpr double GRAVITY = 9.8;
inline constexpr double WALL_TOLERANCE = 0.01;
inline constexpr double WALL_PUSH_DEPTH = 1.0;
inline constexpr double WALL_FACTOR_Y = 0.8;
inline constexpr double WALL_FACTOR_X = 0.99;

// Longest step either way, in simulation seconds (20 ms of real time). Without
// it one stalled frame throws every ball out of the box and the velocities
// grow to infinity within seconds.
inline constexpr double MAX_STEP = 0.2;

// Pair contact. The weights are single precision on purpose.
inline constexpr double CONTACT_HORIZON = 0.1;
inline constexpr float FIRST_WEIGHT = 1.32f;
inline constexpr float SECOND_WEIGHT = 0.32f;

// A ball held by a pointer (world/hands.h). Pointers: a mouse and up to
// fifteen more fingers.
inline constexpr unsigned POINTER_COUNT = 16;
// The held ball's velocity follows the hand's over about this long, in
// simulation seconds (50 ms of real time): long enough that a throw keeps
// the motion of the last moments rather than of the last frame, which on a
// fast clock holds no pointer event at all; short enough that it is the
// throw's motion and not the drag's.
inline constexpr double HOLD_SMOOTHING = 0.5;
// Fastest a held or thrown ball goes, in pixels a simulation second: as
// fast as a ball that has fallen 510 pixels, so no throw moves a ball
// further in the longest step (MAX_STEP, 20 pixels) than the world's own
// falls do in a window of usual size.
inline constexpr double THROW_SPEED_LIMIT = 100.0;

}  // namespace vemo
