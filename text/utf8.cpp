/*
 * Validates and decodes single UTF-8 sequences. utf8SequenceLength checks the lead byte, the
 * continuation bytes and the decoded value, and it calls utf8CodePoint only once the bytes have
 * the right shape.
 */
#include "text/utf8.h"

namespace roccalc {

std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are refused as lead bytes, since they could only begin overlong two-byte
    // forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text gives 0 before any byte past the end is read.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const char32_t code = utf8CodePoint(text.substr(i, length));
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // least rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

char32_t utf8CodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead;
    }
    // The lead byte's payload bits are kept: the mask is 0x1F for length 2, 0x0F for length 3 and
    // 0x07 for length 4.
    char32_t code = lead & (0xFF >> (sequence.size() + 1));
    for (std::size_t k = 1; k < sequence.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    }
    return code;
}

}  // namespace roccalc
