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

}  // namespace vemo
