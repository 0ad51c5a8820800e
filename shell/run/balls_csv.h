#pragma once

// The balls of a world as CSV, one row a ball: what Save table of balls
// writes of the frame shown and what vemo-sim --balls-csv writes of its last
// frame, in one form.

#include <string>

#include "world/world.h"

namespace vemo {

// The header line, with its newline: ball,x,y,vx,vy,radius,mass
void appendBallsHeader(std::string& out);

// The header, then a row a ball in the order of their identities (Ball::id,
// the trails' too), so that the tables of two frames line up row by row
// although the step sorts the list by height. Each value is the float the
// world holds (world units, world units a simulation second, mass units),
// written as the shortest decimal that reads back as that float, with '.'
// whatever the locale: the double of the float would print up to seventeen
// digits of which only nine mean anything, and a reader that parses them
// as a float gets the world's value exactly either way.
std::string ballsCsv(const World& world);

}  // namespace vemo
