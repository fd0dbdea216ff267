// A kept session comes back as it was written, and a damaged or foreign
// file is refused whole, in words.
#include "saved/saved_session.h"

#include "saved/action_log.h"
#include "text/box_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace roccalc;
using saved::readSession;
using saved::SavedSession;
using saved::sessionText;

// The language given to readSession and noticeWords, so refusals and notices come back in English;
// the written session carries it too, so the round trip checks the language member as well.
const text::Language kEnglish = text::english();

// Every member here differs from its default, so a member that the writer or the reader drops
// shows up as a difference in the round trip. The damaged-file cases edit this session's text by
// finding literals such as "\"pfa\": \"1e-6\"", "\"cfar\": \"os\"" and "\"losses\": [", so those
// values must stay as they are here.
SavedSession everyPartChanged() {
    SavedSession s;
    s.language = kEnglish;
    s.shown = saved::Shown::Range;
    // The last action holds quotes, a backslash and a non-ASCII letter, which must survive being
    // escaped into JSON and read back.
    s.actions = {"Text1=1",
                 "Command1",
                 "Text2=90",
                 "Command2",
                 std::string(saved::kClearPoints),
                 "Text1=\"odd\" \\ text é"};
    s.view = chart::ChartView::SignalToNoise;
    s.rocCurves = std::string("1 4 9");
    s.snrCurves = std::string("0.01; 1");
    s.design.falseAlarm = std::string("1e-6");
    // An empty text set on purpose; the round trip expects it back as set.
    s.design.detection = std::string("");
    s.design.signalToNoise = std::string("13");
    s.design.pulses = std::string("100");
    // Written as "all", the text that the design.model damaged case replaces.
    s.design.modelIndex = 6;  // every model
    // Written as "os", the text that the chain.cfar damaged case replaces.
    s.chain.cfar = forms::ChainCfarChoice::OrderedStatistic;
    s.chain.cells = std::string("24");
    s.chain.rank = std::string("18");
    s.chain.confirm = std::string("2");
    s.chain.dwells = std::string("3");
    s.chain.scans = std::string("5");
    s.rangeShown = saved::RangeShown::Sonar;
    s.radar.power = std::string("2e6");
    // Two loss lines: the round trip checks the count, and two damaged cases insert text before
    // the first of them.
    s.radar.losses = {{"rain", "1"}, {"lines", "2.5"}};
    s.radar.requiredFrom = forms::RequiredFrom::Design;
    s.radar.design.modelIndex = 0;
    s.radar.design.chain.cfar = forms::ChainCfarChoice::CellAveraging;
    s.radar.design.chain.scans = std::string("2");
    s.sonar.design.chain.confirm = std::string("2");
    s.sonar.design.chain.dwells = std::string("3");
    s.sonar.mode = forms::SonarModeChoice::Active;
    s.sonar.spreading = range::Spreading::Cylindrical;
    s.sonar.absorption = range::AbsorptionModel::FrancoisGarrison;
    s.sonar.dtFrom = forms::RequiredFrom::Calculator;
    s.sonar.calculatorFalseAlarmPercent = 0.05;
    s.sonar.calculatorBandwidthTimesRc = 2.5;
    return s;
}

// Writing the read session again must give the same bytes, so every member is compared at once;
// the member checks that follow make sure the values were actually read and not merely carried
// along.
TEST(SavedSession, ComesBackAsItWasWritten) {
    const SavedSession written = everyPartChanged();
    const std::string file = sessionText(written);
    const saved::SessionRead read = readSession(file, kEnglish);
    // ASSERT stops the test before the session is dereferenced, and the refusal explains why it is
    // empty.
    ASSERT_TRUE(read.session) << read.refusal;
    EXPECT_EQ(sessionText(*read.session), file);
    EXPECT_EQ(read.session->actions, written.actions);
    EXPECT_EQ(read.session->design.modelIndex, 6);
    EXPECT_EQ(read.session->radar.losses.size(), 2u);
    EXPECT_EQ(read.session->radar.design.chain.cfar, forms::ChainCfarChoice::CellAveraging);
    EXPECT_EQ(read.session->sonar.design.chain.dwells, "3");
    EXPECT_EQ(read.session->sonar.calculatorBandwidthTimesRc, 2.5);
    EXPECT_EQ(read.session->language, kEnglish);
}

// A file with only the format and the version opens, and every other member must equal a
// default-built SavedSession; the two are compared through their written texts.
TEST(SavedSession, MembersLeftOutKeepTheirDefaults) {
    const saved::SessionRead read =
        readSession(R"({"format": "roccalc session", "version": 1})", kEnglish);
    ASSERT_TRUE(read.session) << read.refusal;
    const SavedSession defaults;
    EXPECT_EQ(sessionText(*read.session), sessionText(defaults));
}

// Each case pairs a file with the start of its expected refusal. Only that prefix is compared, so
// byte offsets and long tails need not be pinned.
TEST(SavedSession, DamagedFilesAreRefusedInWords) {
    const std::string good = sessionText(everyPartChanged());
    // This edits the first occurrence of from in the good text. If from is absent, find returns
    // npos and std::string::replace throws std::out_of_range, so every literal used here must
    // occur in sessionText's output.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string file = good;
        file.replace(file.find(from), from.size(), to);
        return file;
    };
    struct Case {
        std::string file;
        std::string refusal;
    };
    // The cases run from outer to inner checks: JSON syntax, the top-level shape, format and
    // version, member types and enum values, action texts, numbers, size limits, nesting depth,
    // text after the end, UTF-8, and the language code.
    const Case cases[] = {
        {good.substr(0, good.size() / 2),
         "The file is not a roccalc session: it is not valid JSON (at byte "},
        {"", "The file is not a roccalc session: it is not valid JSON (at byte 0)."},
        {"[1, 2]", "The file is not a roccalc session."},
        {replaced("roccalc session", "other"), "The file is not a roccalc session."},
        {replaced("\"version\": 1", "\"version\": 2"),
         "The session is in version 2 of the format; this roccalc reads version 1."},
        {replaced("\"version\": 1", "\"version\": \"1\""), "The session is in version ? of"},
        {replaced("\"pfa\": \"1e-6\"", "\"pfa\": 5"),
         "Damaged session: design.pfa must be a text."},
        {replaced("\"cfar\": \"os\"", "\"cfar\": \"xx\""),
         "Damaged session: chain.cfar must be one of: none, ca, go, so, os."},
        {replaced("\"chart\": {", "\"chart\": [{"), "The file is not a roccalc session: it is not"},
        {replaced("\"curves\": {", "\"curves\": \"x\", \"y\": {"),
         "Damaged session: chart.curves must be an object."},
        {replaced("\"Command2\"", "\"Text9=1\""),
         "Damaged session: action 4, \"Text9=1\", is not a calculator action."},
        {replaced("\"Command2\"", "\"Command1\\nCommand2\""),
         "Damaged session: action 4, \"Command1\nCommand2\", is not a calculator action."},
        {replaced("\"Command2\"", "7"), "Damaged session: action 4, \"…\", is not"},
        {replaced("\"calculator_b_rc\": 2.5", "\"calculator_b_rc\": NaN"),
         "The file is not a roccalc session: it is not valid JSON"},
        {replaced("\"calculator_b_rc\": 2.5", "\"calculator_b_rc\": \"NaN\""),
         "Damaged session: range.sonar.calculator_b_rc must be a finite number."},
        {replaced("\"calculator_b_rc\": 2.5", "\"calculator_b_rc\": 1e999"),
         "The file is not a roccalc session: it is not valid JSON"},
        {replaced("\"model\": \"all\"", "\"model\": \"7\""),
         "Damaged session: design.model must be one of: coherent, 0, 1, 2, 3, 4, all."},
        {replaced("\"losses\": [", "\"losses\": [3, "),
         "Damaged session: range.radar.losses[0] must be an object."},
        {replaced("\"Command2\"",
                  [] {
                      // This puts kMostActions + 1 copies of Command1 where Command2 stood. With
                      // the other five actions the session holds kMostActions + 6 actions; the
                      // expected 10006 therefore shows a limit of 10000.
                      std::string many = "\"Command1\"";
                      for (std::size_t i = 0; i < saved::kMostActions; ++i) {
                          many += ", \"Command1\"";
                      }
                      return many;
                  }()),
         "The session holds 10006 calculator actions; at most 10000 are opened."},
        {std::string(saved::kLargestFile + 1, ' '),
         "The file is too large for a session (16777217 bytes; at most 16777216)."},
        // Nesting past any session's, however deep: refused before parsing.
        {std::string(1000000, '['),
         "The file is not a roccalc session: its lists and objects nest more than 64 deep."},
        {replaced("\"chart\": {", "\"chart\": " + std::string(65, '[') + "{"),
         "The file is not a roccalc session: its lists and objects nest more than 64 deep."},
        {good + "{\"version\": 2}",
         "The file is not a roccalc session: it is not valid JSON (text after the session's "
         "end, at byte"},
        {replaced("\"pfa\": \"1e-6\"", "\"pfa\": \"1\xFF\""),
         "The file is not a roccalc session: it is not valid JSON (bytes that are not UTF-8"},
        {replaced("\"language\": \"en\"", "\"language\": \"EN\""),
         "Damaged session: language \"EN\" must be one of: it, en."},
        {replaced("\"language\": \"en\"", "\"language\": \"/etc/passwd\""),
         "Damaged session: language \"/etc/passwd\" must be one of"},
        {replaced("\"losses\": [",
                  [] {
                      // This puts kMostLossLines objects before the two existing loss lines,
                      // giving kMostLossLines + 2 lines; the expected 202 therefore shows a limit
                      // of 200.
                      std::string many = "\"losses\": [";
                      for (std::size_t i = 0; i < saved::kMostLossLines; ++i) {
                          many += "{\"db\": \"1\"}, ";
                      }
                      return many;
                  }()),
         "The session holds 202 loss lines; at most 200 are opened."},
    };
    // Every file must give no session, and its refusal must begin with the expected words. On a
    // failure, the first 80 bytes of the file are printed.
    for (const Case& c : cases) {
        const saved::SessionRead read = readSession(c.file, kEnglish);
        EXPECT_FALSE(read.session) << c.refusal;
        EXPECT_EQ(read.refusal.substr(0, c.refusal.size()), c.refusal) << c.file.substr(0, 80);
    }
    // The same refusal in Italian.
    EXPECT_EQ(
        readSession(replaced("\"pfa\": \"1e-6\"", "\"pfa\": 5"), text::kSourceLanguage).refusal,
        "Sessione danneggiata: design.pfa deve essere un testo.");
}

// A text the calculator reads only in part, or cuts, opens as typed and is
// said, in the language a door asks for.
TEST(SavedSession, TextsReadInPartAreNoticed) {
    // One character more than a box holds, so the reader must cut the text and say so.
    const std::string longText(kBoxCapacity + 1, '7');
    const std::string file =
        R"({"format": "roccalc session", "version": 1, "calculator": {"actions": [)"
        R"("Text1=5abc", "Text2=90", "Text3=1\u0000x", "Text4=)" +
        longText + R"(", "Command1"]}})";
    const saved::SessionRead read = readSession(file, kEnglish);
    ASSERT_TRUE(read.session) << read.refusal;
    // The count of 9 keeps the NUL byte and the x after it. The action is kept as typed, even
    // though the number reading stops at the NUL.
    EXPECT_EQ(read.session->actions[2], std::string("Text3=1\0x", 9));
    // Three notices are expected, for Text1, Text3 and Text4. Text2 "90" reads entirely, and
    // Command1 is not a text, so neither gives one.
    std::vector<std::string> said;
    for (const saved::ReadNotice& notice : read.notices) {
        said.push_back(saved::noticeWords(notice, kEnglish));
    }
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], "Session action 1: Text1 \"5abc\" reads as 5.");
    // The NUL byte is shown as \x00, the way quoted shows it.
    EXPECT_EQ(said[1], "Session action 3: Text3 \"1\\x00x\" reads as 1.");
    // Only the two ends are checked, because the middle is the 32768-character text.
    EXPECT_TRUE(said[2].starts_with("Session action 4: Text4 \"7777"));
    EXPECT_TRUE(
        said[2].ends_with("is longer than a box holds (32767 characters): cut there, as "
                          "the window does."));
    // The same notice is worded in the source language.
    EXPECT_EQ(saved::noticeWords(read.notices[0], text::kSourceLanguage),
              "Azione 1 della sessione: Text1 \"5abc\" si legge come 5.");
}

}  // namespace

namespace {

// Only a box's final text is logged, and only when a press or a cleared-points action follows it.
// Text1 comes before Text2 here, even though the detection box was typed first. actions() ends
// with the boxes whose text has changed since it was last logged, such as Text1=5. The bandwidth
// box was wiped back to blank, so it is left out.
TEST(ActionLog, KeepsWhatAPressReadAndTheBoxesAsTheyStand) {
    saved::ActionLog actions;
    for (const char* partial : {"", "9", "90"}) {
        actions.typed(TextBox::DetectionSet, partial);  // typed letter by letter
    }
    actions.typed(TextBox::FalseAlarmSet, "1");
    actions.pressed(Command::ComputeThreshold);
    // Both boxes still hold what Command1 logged, so only "Command2" is added.
    actions.pressed(Command::SearchIndex);  // the same texts: nothing retyped
    actions.clearedPoints();
    actions.typed(TextBox::FalseAlarmSet, "5");
    actions.typed(TextBox::Bandwidth, "");  // typed and wiped: still blank
    EXPECT_EQ(actions.actions(), (std::vector<std::string>{"Text1=1", "Text2=90", "Command1",
                                                           "Command2", "ClearPoints", "Text1=5"}));
    // After clear(), nothing is logged and no box counts as changed.
    actions.clear();
    EXPECT_TRUE(actions.actions().empty());
}

}  // namespace
