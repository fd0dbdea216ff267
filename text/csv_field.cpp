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

bool numbersNeedNoQuotes(std::string_view separator) {
    // A number can start with its separator (".5"): no byte of a byte
    // order mark may stand there either.
    for (const char c : separator) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return !needsQuotes(separator);
}

}  // namespace roccalc
