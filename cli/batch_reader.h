#pragma once

#include <string>
#include <vector>

#include "detection/form1_fields.h"
#include "runs/csv.h"
#include "runs/input.h"
#include "runs/line_reader.h"

namespace roccalc::cli {

// Reading a batch: the CSV file (or standard input), its header checked
// against the boxes, then its rows, each with as many cells as the header.
// Every problem is said on stderr with the file and line.
class BatchReader {
  public:
    explicit BatchReader(const std::string& path);
    BatchReader(const BatchReader&) = delete;
    BatchReader& operator=(const BatchReader&) = delete;

    // False when the file cannot be opened (said already).
    bool opened() const { return input_.opened(); }
    // The header, blanks trimmed, and the box each column fills; false
    // after saying what is wrong with it.
    bool readHeader(std::vector<std::string>& header, std::vector<TextBox>& boxes);
    // The header's cells, blanks trimmed, for a caller that checks them.
    bool readHeaderCells(std::vector<std::string>& header);

    enum class Row { Record, End, Malformed };
    // The next row's cells; Malformed after saying why.
    Row next(std::vector<std::string>& fields);

    // "FILE:LINE: " of the row read last, for its messages.
    std::string here() const;
    long long line() const { return line_; }

  private:
    runs::InputFile input_;
    runs::LineReader lines_;
    runs::CsvReader reader_;
    std::size_t columns_ = 0;
    long long line_ = 0;

    Row malformed();
};

}  // namespace roccalc::cli
