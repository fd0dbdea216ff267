/*
 * Tests the text readers used by the runs code: TextInput turns a string into a file descriptor,
 * LineReader splits it into lines with their numbers, and CsvReader takes records from a
 * LineReader, giving each one's starting line. The writer csvRecord is checked by reading its
 * output back through the same readers. The parameterized suites run one case per line ending or
 * CSV shape, each instance named by its case's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/csv.h"
#include "runs/line_reader.h"
#include "tests/runs/text_input.h"

namespace roccalc::runs {
namespace {

using Fields = std::vector<std::string>;

// name labels the test instance, text is the input, and lines are the lines expected, in order.
struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LineReaderTest : public testing::TestWithParam<LinesCase> {};

// Every line ending and a byte order mark read alike, with the right numbers.
TEST_P(LineReaderTest, ReadsLinesWithTheirNumbers) {
    TextInput input(GetParam().text);
    LineReader reader(input.fd());
    std::string line;
    std::vector<std::string> got;
    while (reader.next(line) == LineReader::Status::Line) {
        got.push_back(line);
        // The line number counts every line read so far, empty ones included, so after each line
        // it equals how many lines have been returned.
        EXPECT_EQ(reader.lineNumber(), static_cast<long long>(got.size()));
    }
    EXPECT_EQ(got, GetParam().lines);
}

// "a\rb\r\rc" gives four lines because each lone CR ends a line, so CR CR leaves an empty one; in
// Mixed, CR LF is one line end and the following LF another. The NUL case builds its strings with
// explicit lengths so the NUL is part of the text.
INSTANTIATE_TEST_SUITE_P(
    Endings, LineReaderTest,
    testing::Values(LinesCase{"LineFeed", "a\nb\n", {"a", "b"}},
                    LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"CrOnly", "a\rb\r\rc", {"a", "b", "", "c"}},
                    LinesCase{"Mixed", "a\r\n\nb\rc\n", {"a", "", "b", "c"}},
                    LinesCase{"ByteOrderMark", "\xEF\xBB\xBFText1=1\n", {"Text1=1"}},
                    LinesCase{"NoFinalBreak", "a", {"a"}}, LinesCase{"Empty", "", {}},
                    LinesCase{
                        "NulInsideALine", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(LineReaderTest, CrLfSplitAcrossBuffersIsOneLineEnd) {
    const std::string first(64 * 1024 - 1, 'x');  // the '\r' ends the first buffer
    TextInput input(first + "\r\nnext\n");
    LineReader reader(input.fd());
    std::string line;
    // The reader must keep the final CR pending until the next buffer shows whether an LF follows;
    // otherwise it would return an extra empty line and the next line number would be 3.
    ASSERT_EQ(reader.next(line), LineReader::Status::Line);
    EXPECT_EQ(line, first);
    ASSERT_EQ(reader.next(line), LineReader::Status::Line);
    EXPECT_EQ(line, "next");
    EXPECT_EQ(reader.lineNumber(), 2);
}

TEST(LineReaderTest, LineLongerThanOneMebibyteIsRefused) {
    // A line of exactly kLongestLine bytes is accepted; one byte more is refused as TooLong.
    TextInput fits(std::string(kLongestLine, '1') + "\n");
    std::string line;
    LineReader fitting(fits.fd());
    EXPECT_EQ(fitting.next(line), LineReader::Status::Line);

    TextInput tooLong("ok\n" + std::string(kLongestLine + 1, '1'));
    LineReader reader(tooLong.fd());
    EXPECT_EQ(reader.next(line), LineReader::Status::Line);
    EXPECT_EQ(reader.next(line), LineReader::Status::TooLong);
    // The good first line is returned before the refusal, and lineNumber then names the too-long
    // line, 2.
    EXPECT_EQ(reader.lineNumber(), 2);
}

struct CsvCase {
    const char* name;
    std::string text;
    // Each expected record is the line it starts on, paired with its fields.
    std::vector<std::pair<long long, Fields>> records;  // line, fields
    bool malformed = false;
};

class CsvReaderTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, ReadsRecordsWithTheirLines) {
    const CsvCase& c = GetParam();
    TextInput input(c.text);
    LineReader lines(input.fd());
    CsvReader reader(lines);
    Fields fields;
    long long line = 0;
    std::size_t index = 0;
    CsvReader::Status status;
    while ((status = reader.next(fields, line)) == CsvReader::Status::Record) {
        // Stops before indexing past the expected records if the reader returns too many.
        ASSERT_LT(index, c.records.size());
        EXPECT_EQ(line, c.records[index].first) << "record " << index;
        EXPECT_EQ(fields, c.records[index].second) << "record " << index;
        ++index;
    }
    EXPECT_EQ(index, c.records.size());
    // After the loop the status must be Malformed exactly when the case expects it; otherwise the
    // reader ended normally. The reader's error text is printed on a mismatch.
    EXPECT_EQ(status == CsvReader::Status::Malformed, c.malformed) << reader.error();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CsvReaderTest,
    testing::Values(
        CsvCase{"Plain", "pfa,pd\n1,90\n", {{1, {"pfa", "pd"}}, {2, {"1", "90"}}}},
        CsvCase{"CrLfAndBlankLines", "pfa\r\n\r\n1\r\n", {{1, {"pfa"}}, {3, {"1"}}}},
        CsvCase{"CrOnlyLineNumbers", "pfa\r\r1\r2\r", {{1, {"pfa"}}, {3, {"1"}}, {4, {"2"}}}},
        CsvCase{"QuotedCommaQuoteAndBreak",
                "\"1,5\",\"a\"\"b\",\"x\r\ny\"\nz\n",
                {{1, {"1,5", "a\"b", "x\r\ny"}}, {3, {"z"}}}},
        // Line breaks inside quotes stay as they were written.
        CsvCase{"BlankLineInsideQuotes", "\"a\n\nb\"\n", {{1, {"a\n\nb"}}}},
        CsvCase{"CrOnlyInsideQuotes", "\"a\rb\"\r1\r", {{1, {"a\rb"}}, {3, {"1"}}}},
        CsvCase{"QuoteInsideAnUnquotedField", "9\"0\n", {}, true},
        CsvCase{"TextAfterTheClosingQuote", "\"9\"0\n", {}, true},
        CsvCase{"EmptyCells", ",,\n", {{1, {"", "", ""}}}},
        CsvCase{"NoFinalLineBreak", "1", {{1, {"1"}}}},
        CsvCase{"UnclosedQuote", "\"1\n", {}, true}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// Fields{""} must read back as one record of one empty field, so the writer may not emit it as a
// blank line, which the reader skips.
TEST(CsvWriterTest, QuotesOnlyWhereNeededAndReadsBack) {
    for (const Fields& fields :
         {Fields{"1", "1,5", "say \"hi\"", "a\nb", "c\r\nd", ""}, Fields{""}}) {
        const std::string record = csvRecord(fields);
        TextInput input(record);
        LineReader lines(input.fd());
        CsvReader reader(lines);
        Fields back;
        long long line = 0;
        ASSERT_EQ(reader.next(back, line), CsvReader::Status::Record) << record;
        EXPECT_EQ(back, fields) << record;
    }
    // Only fields holding a comma or a quote are quoted, and inner quotes are doubled; "1" stays
    // bare.
    EXPECT_EQ(csvRecord({"1", "1,5", "say \"hi\""}), "1,\"1,5\",\"say \"\"hi\"\"\"");
}

}  // namespace
}  // namespace roccalc::runs
