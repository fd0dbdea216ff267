#pragma once

#include <cctype>
#include <string_view>

namespace roccalc {

// `text` without white space (as std::isspace has it) at either end: how an
// engine's box or cell is read, blanks and a pasted line break around it
// allowed.
inline std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace roccalc
