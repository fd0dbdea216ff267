#include "text/box_text.h"

#include "text/utf8.h"

namespace roccalc {
namespace {

// The length of the UTF-8 sequence at text[i] and its UTF-16 units; one
// byte and one unit where no valid sequence starts.
struct Sequence {
    std::size_t bytes;
    std::size_t units;
};

Sequence sequenceAt(std::string_view text, std::size_t i) {
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) {
        return {1, 1};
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
