/*
 * Reads a CSV batch through three members built in order: an input file, a line reader on its
 * descriptor, and a CSV reader on those lines. readHeaderCells takes the first record, trims its
 * cells and fixes the column count. readHeader goes further: it maps each column to a text box and
 * checks that every calculation's boxes come together. next then hands out each later row and
 * refuses any whose cell count differs from the header's. Every refusal is printed with the file
 * name and, where known, the line, built by here() or malformed().
 */
#include "cli/batch_reader.h"

#include <algorithm>
#include <optional>

#include "runs/blanks.h"
#include "runs/diagnostics.h"

namespace roccalc::cli {

using namespace runs;
namespace {

// Joins the keys of kTextBoxesInWindowOrder with commas and no trailing comma, for the list of
// known columns in headerProblem's message.
std::string inputColumns() {
    std::string columns;
    for (const TextBox box : kTextBoxesInWindowOrder) {
        if (!columns.empty()) {
            columns += ',';
        }
        columns += field(box).key;
    }
    return columns;
}

// Known columns, none twice, and the boxes of one calculation together
// (section 3 reads both band and rc). The problem in words, or none.
std::optional<std::string> headerProblem(const std::vector<std::string>& header,
                                         std::vector<TextBox>& boxes) {
    for (const std::string& column : header) {
        const auto box = textBoxWithKey(column);
        // Counting over the whole header catches a repeat at its first copy, so that copy is the
        // one named.
        if (!box || std::count(header.begin(), header.end(), column) > 1) {
            return "column " + quoted(column) +
                   " is unknown or repeated (known: " + inputColumns() + ")";
        }
        // boxes[i] is the box of header[i]; when a problem is returned, boxes keeps the entries
        // pushed so far.
        boxes.push_back(*box);
    }
    // Each box needs every field of the same calculation among the boxes; the first partner found
    // missing is named, with the present column first.
    for (const TextBox box : boxes) {
        for (const TextBoxField& other : kTextBoxFields) {
            if (other.calculation == field(box).calculation &&
                std::find(boxes.begin(), boxes.end(), other.box) == boxes.end()) {
                return "column \"" + std::string(field(box).key) + "\" needs the column \"" +
                       std::string(other.key) + "\" too: their section reads both";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// The initialisers follow the members' declaration order input_, lines_, reader_, and each is
// built on the one before it, so the fields must stay in that order in the class.
BatchReader::BatchReader(const std::string& path)
    : input_(path), lines_(input_.fd()), reader_(lines_) {}

BatchReader::Row BatchReader::malformed() {
    // A line of 0 or less means none is known: the message is then "NAME: error" rather than
    // "NAME:LINE: error".
    const long long at = reader_.errorLine();
    printDiagnostic(input_.name() + (at > 0 ? ':' + std::to_string(at) : std::string()) + ": " +
                    reader_.error());
    return Row::Malformed;
}

std::string BatchReader::here() const {
    return input_.name() + ':' + std::to_string(line_) + ": ";
}

bool BatchReader::readHeaderCells(std::vector<std::string>& header) {
    // line_ goes to the reader along with the cells, and here() reports it afterwards.
    const CsvReader::Status first = reader_.next(header, line_);
    if (first == CsvReader::Status::Malformed) {
        malformed();
        return false;
    }
    if (first == CsvReader::Status::End) {
        printDiagnostic(input_.name() + ": no header line");
        return false;
    }
    for (std::string& column : header) {
        column = std::string(trimBlanks(column));
    }
    // columns_ is set only here, so this must run before next, which checks every row against it.
    columns_ = header.size();
    return true;
}

bool BatchReader::readHeader(std::vector<std::string>& header, std::vector<TextBox>& boxes) {
    if (!readHeaderCells(header)) {
        return false;
    }
    if (const auto problem = headerProblem(header, boxes)) {
        printDiagnostic(here() + *problem);
        return false;
    }
    return true;
}

BatchReader::Row BatchReader::next(std::vector<std::string>& fields) {
    switch (reader_.next(fields, line_)) {
        case CsvReader::Status::End:
            return Row::End;
        case CsvReader::Status::Malformed:
            return malformed();
        case CsvReader::Status::Record:
            break;
    }
    // For example, a three-column header and the row "1,2" give "the row has 2 cells, the header
    // 3".
    if (fields.size() != columns_) {
        printDiagnostic(here() + "the row has " + std::to_string(fields.size()) +
                        " cells, the header " + std::to_string(columns_));
        return Row::Malformed;
    }
    return Row::Record;
}

}  // namespace roccalc::cli
