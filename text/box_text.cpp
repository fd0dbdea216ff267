#include "text/box_text.h"

namespace roccalc {
namespace {

// The length of the UTF-8 sequence at text[i] and its UTF-16 units; one
// byte and one unit where no valid sequence starts.
struct Sequence {
    std::size_t bytes;
    std::size_t units;
};

Sequence sequenceAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length == 1 || i + length > text.size()) {
        return {1, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return {1, 1};
        }
    }
    return {length, length == 4 ? 2u : 1u};
}

}  // namespace

std::string_view fitInBox(std::string_view utf8) {
    if (utf8.size() <= kBoxCapacity) {
        return utf8;  // never more units than bytes
    }
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Sequence next = sequenceAt(utf8, i);
        if (units + next.units > kBoxCapacity) {
            break;
        }
        units += next.units;
        i += next.bytes;
    }
    return utf8.substr(0, i);
}

}  // namespace roccalc
