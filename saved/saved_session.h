#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_data.h"
#include "forms/chain_form.h"
#include "forms/design_form.h"
#include "forms/range_form.h"
#include "text/catalogue.h"

namespace roccalc::saved {

// A design kept to be opened again or handed over: what a user typed and
// pressed in the calculator, the chart's choices, the design, chain and
// range forms as typed, and the language. Every door writes and reads it
// through this one description (a `.roccalc` file, JSON).
inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kFormatName = "roccalc session";
// A session is a few kilobytes; beyond this a file is not read at all.
inline constexpr std::size_t kLargestFile = 16u << 20;
// A day's work is hundreds of presses; a search takes up to a millisecond
// to replay, so more would freeze a door opening the file.
inline constexpr std::size_t kMostActions = 10000;
// A radar's loss budget of more lines than this is no budget, and would
// make a report of thousands of pages.
inline constexpr std::size_t kMostLossLines = 200;
// A session nests five deep; a hostile file could nest deep enough to
// exhaust a door's stack.
inline constexpr int kDeepestNesting = 64;

// The calculator's part is replayed as a user would: "TextN=…" types a box,
// "CommandN" presses a button (the replay's lines), and kClearPoints clears
// the chart's kept points. So every caption comes from the form's own
// handlers, and the kept points from the searches that made them.
inline constexpr std::string_view kClearPoints = "ClearPoints";

enum class Shown { Calculator, Design, Range };
enum class RangeShown { Radar, Sonar };

struct SavedSession {
    text::Language language = text::kSourceLanguage;
    Shown shown = Shown::Calculator;
    std::vector<std::string> actions;
    chart::ChartView view = chart::ChartView::Roc;
    std::string rocCurves;  // the curve box's text of each view
    std::string snrCurves;
    forms::DesignForm design;
    forms::ChainForm chain;
    RangeShown rangeShown = RangeShown::Radar;
    forms::RadarForm radar;
    forms::SonarForm sonar;
};

// The file's text: UTF-8 JSON, keys in a fixed order, one member a line.
std::string sessionText(const SavedSession& session);

// What an opened session answers for other than it holds: a typed text
// that a box cuts, or reads as a number only in part. Every door that opens
// a session says it, in the words of noticeWords.
struct ReadNotice {
    enum class Kind { Cut, ReadsAs };
    Kind kind = Kind::ReadsAs;
    std::size_t action = 0;  // counted from 1
    std::string box;         // "Text1"
    std::string text;        // as typed (Cut) or as the box kept it (ReadsAs)
};
std::string noticeWords(const ReadNotice& notice, text::Language language);

// A file's text read back, or why not in `language`'s words (a damaged or
// foreign file, a version this roccalc does not read, a member of the wrong
// kind): a door shows the refusal and changes nothing.
struct SessionRead {
    std::optional<SavedSession> session;
    std::string refusal;
    std::vector<ReadNotice> notices = {};
};
SessionRead readSession(std::string_view text, text::Language language);

}  // namespace roccalc::saved
