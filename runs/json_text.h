#pragma once

#include <string>
#include <string_view>

namespace roccalc::runs {

// JSON pieces written as Qt's QJsonDocument writes them in compact form, so
// that a fixed-shape object needs no document built and thrown away.

// A string in quotes: '"' and '\\' escaped, \b \f \n \r \t, other control
// characters as \u00xx; each byte that is no UTF-8 as U+FFFD.
void appendJsonString(std::string& out, std::string_view utf8);

// A number: null when not finite; a whole number up to 2^53 as an integer;
// else the shortest round-trip digits, fixed or with an exponent,
// whichever is shorter (fixed on a tie).
void appendJsonNumber(std::string& out, double value);

// "name": in an object being written, after a comma unless it is the
// object's (or array's) first member. Every door writes JSON with these.
void appendJsonKey(std::string& out, std::string_view name);

}  // namespace roccalc::runs
