#include "text/csv_field.h"

namespace roccalc {

namespace {

bool needsQuotes(std::string_view field) {
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            return true;
        }
    }
    // A byte order mark in front would be dropped as the file's own mark.
    return field.starts_with("\xEF\xBB\xBF");
}

}  // namespace

void appendCsvField(std::string& out, std::string_view field) {
    if (!needsQuotes(field)) {
        out.append(field.data(), field.size());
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
