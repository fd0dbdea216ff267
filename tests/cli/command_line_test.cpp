// The command line's pure parts, without a process: the parser and the
// separator rule.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "cli/options.h"
#include "cli/plot_module.h"

namespace roccalc::cli {
namespace {

// The "." stands for the locale's separator handed in by the caller; options use it when
// --separator is absent.
CommandLine parse(std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> list(arguments);
    return parseCommandLine(list, ".");
}

struct UsageCase {
    const char* name;
    std::vector<std::string_view> arguments;
    const char* error;  // the whole reason
};

// gtest prints parameters through PrintTo, so failure messages show the case name rather than a
// byte dump of the struct.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, SaysWhyInOneLine) {
    // The error must match the case's text exactly, with no prefix or trailing newline.
    const CommandLine line = parseCommandLine(GetParam().arguments, ".");
    ASSERT_EQ(line.kind, CommandLine::Kind::UsageError);
    EXPECT_EQ(line.error, GetParam().error);
}

// Single-dash options such as -platform and -reverse are rejected like any unknown option.
// Anything after "--" is positional, and "--replay=" counts as an empty file name. A signed size
// fails even when its number is in range.
INSTANTIATE_TEST_SUITE_P(
    Options, UsageErrorTest,
    testing::Values(
        UsageCase{"Unknown", {"--pfa", "1", "--bogus"}, "unknown option \"--bogus\""},
        UsageCase{
            "QtOwnOption", {"--pfa", "1", "-platform", "xcb"}, "unknown option \"-platform\""},
        UsageCase{"QtReverse", {"--pfa", "1", "-reverse"}, "unknown option \"-reverse\""},
        UsageCase{"MissingValue", {"--pfa"}, "--pfa needs a value <TEXT>"},
        UsageCase{"SwitchWithValue", {"--pfa", "1", "--json=yes"}, "--json takes no value"},
        UsageCase{"Positional", {"--pfa", "1", "extra"}, "unexpected argument \"extra\""},
        UsageCase{"AfterDoubleDash", {"--pfa", "1", "--", "--pd"}, "unexpected argument \"--pd\""},
        UsageCase{"NoMode",
                  {"--json"},
                  "give the flags of a session, --replay FILE, --batch FILE or --session FILE: one "
                  "of them"},
        UsageCase{"TwoModes",
                  {"--pfa", "1", "--batch", "x.csv"},
                  "give the flags of a session, --replay FILE, --batch FILE or --session FILE: one "
                  "of them"},
        UsageCase{"JsonWithBatch",
                  {"--batch", "x.csv", "--json"},
                  "--json goes with the flags or --replay"},
        UsageCase{"ExactWithReplay",
                  {"--replay", "-", "--exact"},
                  "--exact goes with the flags or --batch (each replay line has \"exact\" "
                  "already)"},
        UsageCase{"PlotWithReplay",
                  {"--replay", "-", "--plot", "a.svg"},
                  "--plot goes with the flags of one session or --batch"},
        UsageCase{"CurveDataWithReplay",
                  {"--replay", "-", "--curve-data", "a.csv"},
                  "--curve-data goes with the flags of one session or --batch"},
        UsageCase{"PlotKindAlone",
                  {"--pfa", "1", "--plot-kind", "snr"},
                  "--plot-kind goes with --plot or --curve-data"},
        UsageCase{"CurvesAlone",
                  {"--pfa", "1", "--curves", "2 5"},
                  "--curves goes with --plot or --curve-data"},
        UsageCase{"PlotKindUnknown",
                  {"--pfa", "1", "--plot", "a.svg", "--plot-kind", "pd"},
                  "--plot-kind \"pd\": give roc or snr"},
        UsageCase{"PlotName",
                  {"--pfa", "1", "--plot", "a.jpg"},
                  "--plot \"a.jpg\": the file name must end in .svg or .png"},
        UsageCase{"PlotSizeAlone",
                  {"--pfa", "1", "--plot-size", "200x200"},
                  "--plot-size goes with --plot"},
        UsageCase{"PlotSizeSigned",
                  {"--pfa", "1", "--plot", "a.svg", "--plot-size", "+200x200"},
                  "--plot-size \"+200x200\": give WxH, each from 100 to 10000 pixels"},
        UsageCase{"PlotSizeTooSmall",
                  {"--pfa", "1", "--plot", "a.svg", "--plot-size", "99x200"},
                  "--plot-size \"99x200\": give WxH, each from 100 to 10000 pixels"},
        UsageCase{
            "ReplayNoName", {"--replay="}, "--replay needs a file name (- for standard input)"},
        UsageCase{"BandWithoutRc", {"--band", "1"}, "--band and --rc go together"},
        UsageCase{"SeparatorDigit",
                  {"--pfa", "1", "--separator", "5"},
                  "--separator \"5\" is a digit: results would read as other numbers"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTest, ReadsEachModeWithItsValues) {
    // Long options are mixed in both spaced and "=" forms, -d is taken as the short form for the
    // set index, and the upper-case .PNG ending is accepted.
    const CommandLine flags =
        parse({"--pfa", "1", "--pd=90", "-d", "4", "--band", "1", "--rc", "2", "--exact", "--plot",
               "roc.PNG", "--plot-size", "640x480", "--separator", ","});
    ASSERT_EQ(flags.kind, CommandLine::Kind::Run) << flags.error;
    const Options& o = flags.options;
    EXPECT_EQ(o.mode, Options::Mode::Flags);
    EXPECT_EQ(o.texts[TextBox::FalseAlarmSet], "1");
    EXPECT_EQ(o.texts[TextBox::DetectionSet], "90");
    EXPECT_EQ(o.texts[TextBox::SetIndex], "4");
    EXPECT_EQ(o.texts[TextBox::RcTime], "2");
    EXPECT_TRUE(o.exact);
    EXPECT_EQ(o.plotPath, "roc.PNG");
    EXPECT_EQ(o.plotWidth, 640);
    EXPECT_EQ(o.plotHeight, 480);
    EXPECT_EQ(o.separator, ",");
    EXPECT_TRUE(o.separatorGiven);

    // "-" is kept as the batch path, and the separator falls back to the one handed in, with
    // separatorGiven left false.
    const CommandLine batch = parse({"--batch", "-"});
    ASSERT_EQ(batch.kind, CommandLine::Kind::Run);
    EXPECT_EQ(batch.options.mode, Options::Mode::Batch);
    EXPECT_EQ(batch.options.path, "-");
    EXPECT_EQ(batch.options.separator, ".");  // the locale's, as handed in
    EXPECT_FALSE(batch.options.separatorGiven);

    // A value is taken as it is, even a "--" or an option's name; bytes that
    // are no UTF-8 stay as they are.
    const CommandLine odd = parse({"--pfa", "--", "--plot", "caf\xe9.png"});
    ASSERT_EQ(odd.kind, CommandLine::Kind::Run) << odd.error;
    EXPECT_EQ(odd.options.texts[TextBox::FalseAlarmSet], "--");
    EXPECT_EQ(odd.options.plotPath, "caf\xe9.png");
}

TEST(CommandLineTest, ChartFormatByTheNamesEnding) {
    // 0 means no known format; matching ignores case and looks only at the ending, after any
    // directory part.
    EXPECT_EQ(plotFormatOf("roc.jpg"), 0);
    EXPECT_EQ(plotFormatOf("roc.PNG"), ROCCALC_PLOT_PNG);
    EXPECT_EQ(plotFormatOf("a/b.Svg"), ROCCALC_PLOT_SVG);
}

TEST(CommandLineTest, HelpVersionAndRepeats) {
    EXPECT_EQ(parse({"-h"}).kind, CommandLine::Kind::Help);
    // Help wins even after session flags, but only when no option is unknown.
    EXPECT_EQ(parse({"--pfa", "1", "--help-all"}).kind, CommandLine::Kind::Help);
    EXPECT_EQ(parse({"--version"}).kind, CommandLine::Kind::Version);
    // An unknown option is reported even beside --help.
    EXPECT_EQ(parse({"--help", "--bogus"}).kind, CommandLine::Kind::UsageError);

    // A repeated option keeps its last value and adds one note that names the value used.
    const CommandLine twice = parse({"--separator", ",", "--pfa", "1", "--separator=;"});
    ASSERT_EQ(twice.kind, CommandLine::Kind::Run);
    EXPECT_EQ(twice.options.separator, ";");
    EXPECT_EQ(twice.notes,
              std::vector<std::string>{"--separator is given more than once: the last, \";\", "
                                       "is used"});

    const std::string help = helpText();
    // The lines are matched verbatim, including their indentation and the newline, so any change
    // in column alignment of the help text breaks this check.
    for (const char* line : {"  -d, --d <TEXT>     Section 2, second box: d set (Text5).\n",
                             "  --pfa <TEXT>       Section 1: p(FA) set, in percent (Text1).\n",
                             "  4  a part of the installation"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

struct SeparatorCase {
    const char* text;
    const char* problem;  // nullptr: accepted
};

TEST(SeparatorTest, OneCharacterThatCannotChangeANumber) {
    // Each text is either accepted (nullptr) or must yield exactly the expected reason. The rules
    // are checked on decoded characters, so length is counted in characters, not bytes.
    for (const SeparatorCase& c : {
             SeparatorCase{",", nullptr},
             SeparatorCase{"\xd9\xab", nullptr},  // U+066B, the Arabic decimal separator
             SeparatorCase{"", "takes one character, and got none"},
             SeparatorCase{",,", "takes one character, not 2"},
             SeparatorCase{"\xd9\xa5", "is a digit: results would read as other numbers"},
             SeparatorCase{"-", "is a sign: results would read as signed numbers"},
             SeparatorCase{"\xc2\xa0", "is white space: results would read as two numbers"},
             SeparatorCase{"\x7f", "is a control or format character, not shown as a separator"},
             SeparatorCase{"\xe9", "is not valid UTF-8"},
         }) {
        const std::optional<std::string> problem = separatorProblem(c.text);
        if (c.problem == nullptr) {
            // gtest evaluates the streamed message only when the check fails, which is when
            // problem holds a value, so the dereference happens only then.
            EXPECT_FALSE(problem.has_value()) << c.text << ": " << *problem;
        } else {
            // value_or turns an unexpected acceptance into the word "accepted" in the failure
            // message.
            EXPECT_EQ(problem.value_or("accepted"), c.problem) << c.text;
        }
    }
}

}  // namespace
}  // namespace roccalc::cli
