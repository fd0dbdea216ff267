#include "text/csv_field.h"

namespace roccalc {

void appendCsvField(std::string& out, std::string_view field) {
    bool quote = field.starts_with("\xEF\xBB\xBF");  // would be dropped as the file's own mark
    for (const char c : field) {
        quote = quote || c == ',' || c == '"' || c == '\n' || c == '\r';
    }
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

}  // namespace roccalc
