#include "text/number_text.h"

#include <array>

#include "text/double_chars.h"

namespace roccalc {

std::string withSeparator(std::string number, std::string_view separator) {
    const std::size_t point = number.find('.');
    if (point != std::string::npos) {
        number.replace(point, 1, separator);
    }
    return number;
}

std::string shortestNumber(double value, std::string_view separator) {
    std::array<char, 40> buffer;
    return withSeparator(std::string(buffer.data(), writeShortest(buffer, value)), separator);
}

}  // namespace roccalc
