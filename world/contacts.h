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

// Are a and b touching, or approaching closely enough that their centres
// would meet within CONTACT_HORIZON? Symmetric in its arguments.
bool inContact(const Ball& a, const Ball& b);

// The pair phase: every ordered pair of positions visited once, each
// unordered pair answered at most once, with the asymmetric exchange of
// normal speeds. Writes nvx, nvy and contacts only. Expects the list sorted
// by ascending py and every contact memory empty.
void resolvePairs(BallList& balls);

}  // namespace vemo
