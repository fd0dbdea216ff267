#pragma once

#include <string>
#include <string_view>

namespace roccalc {

// An input text as a message shows it: in double quotes, control
// characters and bytes that are no UTF-8 escaped (\r, \n, \t, \xNN, NUL
// as \x00), characters that show nothing or turn the text around (U+202E,
// U+FEFF, zero-width ones) as \u{202E}, cut to 80 characters with "…", so
// a huge or binary input cannot flood or garble the terminal.
std::string quoted(std::string_view text);

}  // namespace roccalc
