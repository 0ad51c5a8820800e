#pragma once

#include "world/ball.h"
#include "world/ball_list.h"

namespace vemo {

struct Vec2f {
    float x = 0;
    float y = 0;
};

// Unit vector along v, or (0, 0) when its squared length is not above the
// smallest normal float: coincident centres give no direction, not NaN.
Vec2f normalize(Vec2f v);

// What the pair response reads of one ball: its predicted centre and
// velocity and its mass, widened to double (exactly, as every formula
// widens them).
struct PairBall {
    double px, py, nvx, nvy, mass;
};
PairBall pairBall(const Ball& ball);

struct PairVelocities {
    Vec2f first;
    Vec2f second;
};

// New predicted velocities of a pair in contact, `first` the first ball of
// the visit: the normal components exchanged along the line through the
// centres with the asymmetric weights, the tangential ones kept. Every path
// of the pair phase, and every other pair algorithm measured against it,
// answers a pair through this one formula.
PairVelocities pairResponse(const PairBall& first, const PairBall& second);

// Are a and b touching, or approaching closely enough that their centres
// would meet within CONTACT_HORIZON? Symmetric in its arguments.
bool inContact(const Ball& a, const Ball& b);

// The pair phase: every ordered pair of positions visited once, each
// unordered pair answered at most once, with the asymmetric exchange of
// normal speeds. Writes nvx, nvy and contacts only. Expects the list sorted
// by ascending py and every contact memory empty.
void resolvePairs(BallList& balls);

}  // namespace vemo
