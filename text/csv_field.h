#pragma once

#include <string>
#include <string_view>

namespace roccalc {

// Appends one CSV field (RFC 4180), quoted only where it must be: where it
// holds a comma, a quote (doubled) or a line break, or starts with a byte
// order mark that a reader would drop.
void appendCsvField(std::string& out, std::string_view field);

// Whether numbers written with `separator` are CSV fields as they stand:
// their other characters (digits, blanks, signs, 'e') never need quotes,
// so only a separator could.
bool numbersNeedNoQuotes(std::string_view separator);

}  // namespace roccalc
