#pragma once

#include <cstddef>
#include <string_view>

namespace roccalc {

// The length of the valid UTF-8 sequence that starts at text[i] (1 for
// ASCII), or 0 where none does: a stray continuation byte, a cut or
// overlong sequence, a surrogate, or a code point past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

// The code point of a valid sequence (as utf8SequenceLength found it).
char32_t utf8CodePoint(std::string_view sequence);

}  // namespace roccalc
