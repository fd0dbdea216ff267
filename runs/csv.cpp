#include "runs/csv.h"

#include <cstring>

namespace roccalc::runs {

CsvReader::Status CsvReader::fail(std::string message) {
    error_ = std::move(message);
    errorLine_ = lines_.lineNumber();
    return Status::Malformed;
}

CsvReader::Status CsvReader::next(std::vector<std::string>& fields, long long& line) {
    fields.clear();
    auto readLine = [&]() -> LineReader::Status {
        const LineReader::Status status = lines_.next(text_);
        if (status == LineReader::Status::TooLong) {
            fail("the line is longer than 1 MiB");
        } else if (status == LineReader::Status::ReadError) {
            fail(std::string("cannot be read: ") + std::strerror(lines_.error()));
            errorLine_ = 0;  // the file as a whole, not a line of it
        }
        return status;
    };
    // Blank lines are no records.
    LineReader::Status status;
    do {
        status = readLine();
        if (status != LineReader::Status::Line) {
            return status == LineReader::Status::End ? Status::End : Status::Malformed;
        }
    } while (text_.empty());
    line = lines_.lineNumber();

    // The common line has no quote: its fields are the stretches between
    // commas, each taken whole.
    if (std::memchr(text_.data(), '"', text_.size()) == nullptr) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = text_.find(',', start);
            const std::size_t end = comma == std::string::npos ? text_.size() : comma;
            fields.emplace_back(text_.data() + start, end - start);
            if (comma == std::string::npos) {
                return Status::Record;
            }
            start = comma + 1;
        }
    }

    std::string field;
    std::size_t recordSize = 0;
    bool quoted = false;
    bool closed = false;   // a quoted field has ended: only a comma may follow
    bool started = false;  // the field has a character, or opened a quote
    for (;;) {
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (quoted) {
                if (c != '"') {
                    field += c;
                } else if (i + 1 < text_.size() && text_[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    closed = true;
                }
            } else if (c == ',') {
                fields.push_back(std::move(field));
                field.clear();
                closed = false;
                started = false;
            } else if (closed) {
                return fail("a quoted field goes on after its closing quote");
            } else if (c == '"') {
                if (started) {
                    return fail("a quote inside a field that does not start with one");
                }
                quoted = true;
                started = true;
            } else {
                // A run of plain characters up to the next comma or quote.
                std::size_t end = i + 1;
                while (end < text_.size() && text_[end] != ',' && text_[end] != '"') {
                    ++end;
                }
                field.append(text_, i, end - i);
                started = true;
                i = end - 1;
            }
        }
        if (!quoted) {
            fields.push_back(std::move(field));
            return Status::Record;
        }
        // A quoted field goes on over the line break.
        recordSize += text_.size() + 1;
        status = readLine();
        if (status == LineReader::Status::End) {
            return fail("a quoted field is not closed");
        }
        if (status != LineReader::Status::Line) {
            return Status::Malformed;
        }
        if (recordSize + text_.size() > kLongestLine) {
            return fail("the row is longer than 1 MiB");
        }
        field += lines_.breakBefore();  // the line break as read
    }
}

std::string csvField(std::string_view field) {
    std::string out;
    appendCsvField(out, field);
    return out;
}

std::string csvRecord(const std::vector<std::string>& fields) {
    if (fields.size() == 1 && fields[0].empty()) {
        return "\"\"";  // a blank line would be no record
    }
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            record += ',';
        }
        appendCsvField(record, fields[i]);
    }
    return record;
}

}  // namespace roccalc::runs
