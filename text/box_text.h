#pragma once

#include <cstddef>
#include <string_view>

namespace roccalc {

// A text box holds at most this many UTF-16 units (the window's line edits
// stop there): every door cuts a longer text at the same place.
inline constexpr std::size_t kBoxCapacity = 32767;

// The longest start of a UTF-8 text that a box holds, never splitting a
// character; a byte that is no UTF-8 counts as one unit, as the window
// shows it (U+FFFD).
std::string_view fitInBox(std::string_view utf8);

}  // namespace roccalc
