#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "detection/curve_state.h"
#include "detection/exact_answer.h"
#include "text/result_pattern.h"

namespace roccalc {

// The window's four calculations, each started by one button.
enum class Calculation { Section1, IndexSearch, SetIndex, Section3 };

// The fields by what they hold; the form's own names ("Text1", "Label16",
// "Command2") are data in the tables below: JSON keys, replay lines, page
// ids, accessible names.
// Text1 .. Text5.
enum class TextBox { FalseAlarmSet, DetectionSet, Bandwidth, RcTime, SetIndex };
// Label19, Label11, Label14, Label16, Label27, Label20.
enum class ResultLabel {
    FalseAlarmReached,
    Threshold,
    DetectionReached,
    DetectionIndex,
    DetectionForSetIndex,
    SignalToNoise
};
// Command1 .. Command4.
enum class Command { ComputeThreshold, SearchIndex, ComputeSignalToNoise, ComputeSetIndex };
// The buttons whose colour is a request flag; Command3 never changes colour.
enum class FlagButton { ComputeThreshold, SearchIndex, ComputeSetIndex };

struct TextBoxField {
    TextBox box;
    std::string_view name;    // the control's name, as in a replay
    Calculation calculation;  // the calculation that reads it
    std::string_view key;     // command-line option and batch column
    std::string_view help;    // what the box holds, for usage texts
};

// The value a result shows, from the calculator's state and the inputs its
// calculation read; none where it has no value.
using ResultValue = std::optional<double> (*)(const CurveState&, const ReadInputs&);
// The exact theory's answer to the question whose answer the result shows.
using ExactFormula = ExactAnswer (*)(const CurveState&, const ReadInputs&, Thresholds&);

// One row per result: everything a door needs to show it. A new result is
// a row here and the calculation that computes its value.
struct ResultLabelField {
    ResultLabel label;
    std::string_view name;
    Calculation calculation;       // the calculation that writes it
    std::string_view title;        // the caption's line title on the command line
    std::string_view column;       // batch column
    std::string_view pattern;      // the result pattern of its caption
    std::string_view exactKey;     // key of its exact value in JSON
    std::string_view exactColumn;  // batch column of its exact value
    int exactRank;                 // place of that column among the exact ones
    ResultValue value;             // what its caption shows
    ExactFormula exact;            // its exact value (see exact_theory.h)
};

struct CommandField {
    Command command;
    std::string_view name;
    Calculation calculation;
};

// A button whose colour is a request flag: the click only asks.
struct FlagButtonField {
    FlagButton button;
    Command command;
};

// One row per field, in the enum's order; every door (window, command line,
// tests) takes names and groupings from here.
inline constexpr std::array kTextBoxFields{
    TextBoxField{TextBox::FalseAlarmSet, "Text1", Calculation::Section1, "pfa",
                 "Section 1: p(FA) set, in percent (Text1)."},
    TextBoxField{TextBox::DetectionSet, "Text2", Calculation::IndexSearch, "pd",
                 "Section 2: p(D) set, in percent (Text2)."},
    TextBoxField{TextBox::Bandwidth, "Text3", Calculation::Section3, "band",
                 "Section 3: bandwidth in Hz (Text3); needs --rc."},
    TextBoxField{TextBox::RcTime, "Text4", Calculation::Section3, "rc",
                 "Section 3: RC time in seconds (Text4); needs --band."},
    TextBoxField{TextBox::SetIndex, "Text5", Calculation::SetIndex, "d",
                 "Section 2, second box: d set (Text5)."},
};

inline constexpr std::array kResultLabelFields{
    ResultLabelField{ResultLabel::FalseAlarmReached, "Label19", Calculation::Section1,
                     "p(FA) =", "pfa_reached", kPatternFourDecimals, "pfa", "pfa_exact", 1,
                     [](const CurveState& state, const ReadInputs&) -> std::optional<double> {
                         return state.pfaCalc;
                     },
                     [](const CurveState& state, const ReadInputs&, Thresholds&) {
                         return ExactAnswer{finiteValue(100.0 * numerics::normalUpperTail(state.q)),
                                            {{"q", state.q, false}}};
                     }},
    ResultLabelField{
        ResultLabel::Threshold, "Label11", Calculation::Section1, "q =", "q", kPatternFourDecimals,
        "q", "q_exact", 0,
        [](const CurveState& state, const ReadInputs&) -> std::optional<double> { return state.q; },
        [](const CurveState&, const ReadInputs& in, Thresholds& threshold) {
            return ExactAnswer{finiteValue(threshold(in.pfaSet)), {{"p(FA)", in.pfaSet, true}}};
        }},
    ResultLabelField{ResultLabel::DetectionReached, "Label14", Calculation::IndexSearch,
                     "p(D) =", "pd_reached", kPatternPercent, "pd", "pd_exact", 3,
                     [](const CurveState& state, const ReadInputs&) -> std::optional<double> {
                         return state.pdFound;
                     },
                     [](const CurveState& state, const ReadInputs&, Thresholds&) {
                         return ExactAnswer{finiteValue(100.0 * numerics::normalUpperTail(
                                                                    state.q - std::sqrt(state.d))),
                                            {{"q", state.q, false}, {"d", state.d, false}}};
                     }},
    ResultLabelField{
        ResultLabel::DetectionIndex, "Label16", Calculation::IndexSearch, "d =", "d_found",
        kPatternDetectionIndex, "d", "d_exact", 2,
        [](const CurveState& state, const ReadInputs&) -> std::optional<double> { return state.d; },
        [](const CurveState&, const ReadInputs& in, Thresholds& threshold) {
            return ExactAnswer{indexBetween(in.searchPfa, in.searchPd, threshold),
                               {{"p(FA)", in.searchPfa, true}, {"p(D)", in.searchPd, true}}};
        }},
    ResultLabelField{
        ResultLabel::DetectionForSetIndex, "Label27", Calculation::SetIndex,
        "p(D) for the set d =", "pd_for_d", kPatternPercent, "pdSetD", "pd_for_d_exact", 4,
        [](const CurveState& state, const ReadInputs&) -> std::optional<double> {
            return state.pdOfSetIndex;
        },
        [](const CurveState& state, const ReadInputs& in, Thresholds& threshold) {
            return ExactAnswer{
                finiteValue(100.0 * numerics::normalUpperTail(threshold(in.setIndexPfa) -
                                                              std::sqrt(state.dSet))),
                {{"p(FA)", in.setIndexPfa, true}, {"d", state.dSet, false}}};
        }},
    ResultLabelField{
        ResultLabel::SignalToNoise, "Label20", Calculation::Section3, "S/N dB =", "snr_db",
        kPatternDecibels, "snrDb", "snr_db_exact", 5,
        [](const CurveState&, const ReadInputs& in) { return in.signalToNoise; },
        [](const CurveState&, const ReadInputs& in, Thresholds& threshold) {
            // Before any search the calculator's d is 0: 5 log10 0 has no value.
            const std::optional<double> d =
                in.section3Searched ? indexBetween(in.section3Pfa, in.section3Pd, threshold)
                                    : std::nullopt;
            const QuestionTerm bandTimesRc{"B·RC", in.bandwidth * in.rcTime, false};
            return ExactAnswer{d ? exactDecibels(*d, in.bandwidth, in.rcTime) : std::nullopt,
                               in.section3Searched ? Question{{"p(FA)", in.section3Pfa, true},
                                                              {"p(D)", in.section3Pd, true},
                                                              bandTimesRc}
                                                   : Question{bandTimesRc}};
        }},
};

inline constexpr std::array kCommandFields{
    CommandField{Command::ComputeThreshold, "Command1", Calculation::Section1},
    CommandField{Command::SearchIndex, "Command2", Calculation::IndexSearch},
    CommandField{Command::ComputeSignalToNoise, "Command3", Calculation::Section3},
    CommandField{Command::ComputeSetIndex, "Command4", Calculation::SetIndex},
};

inline constexpr std::array kFlagButtonFields{
    FlagButtonField{FlagButton::ComputeThreshold, Command::ComputeThreshold},
    FlagButtonField{FlagButton::SearchIndex, Command::SearchIndex},
    FlagButtonField{FlagButton::ComputeSetIndex, Command::ComputeSetIndex},
};

// Each result's pattern, read once.
inline constexpr std::array<PatternShape, kResultLabelFields.size()> kResultPatternShapes = [] {
    std::array<PatternShape, kResultLabelFields.size()> shapes{};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        shapes[i] = shapeOf(kResultLabelFields[i].pattern);
    }
    return shapes;
}();

// The calculations in the order the window's sections run them.
inline constexpr std::array kCalculationsInWindowOrder{
    Calculation::Section1, Calculation::IndexSearch, Calculation::SetIndex, Calculation::Section3};

// The boxes in the order of the calculations that read them (the order of
// the command line's options and batch columns).
inline constexpr std::array<TextBox, kTextBoxFields.size()> kTextBoxesInWindowOrder = [] {
    std::array<TextBox, kTextBoxFields.size()> boxes{};
    std::size_t next = 0;
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        for (const TextBoxField& row : kTextBoxFields) {
            if (row.calculation == calculation) {
                boxes[next++] = row.box;
            }
        }
    }
    return boxes;
}();

// The results in the order of their exact columns.
inline constexpr std::array<ResultLabel, kResultLabelFields.size()> kResultLabelsInExactOrder = [] {
    std::array<ResultLabel, kResultLabelFields.size()> labels{};
    for (const ResultLabelField& row : kResultLabelFields) {
        labels[static_cast<std::size_t>(row.exactRank)] = row.label;
    }
    return labels;
}();

// The results by their names, and by the keys of their exact values, in
// the byte order in which JSON objects list their keys.
template <typename Key>
constexpr std::array<ResultLabel, kResultLabelFields.size()> resultLabelsSortedBy(Key key) {
    std::array<ResultLabel, kResultLabelFields.size()> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i] = kResultLabelFields[i].label;
    }
    std::sort(labels.begin(), labels.end(), [&](ResultLabel a, ResultLabel b) {
        return key(kResultLabelFields[static_cast<std::size_t>(a)]) <
               key(kResultLabelFields[static_cast<std::size_t>(b)]);
    });
    return labels;
}
inline constexpr auto kResultLabelsByName =
    resultLabelsSortedBy([](const ResultLabelField& row) { return row.name; });
inline constexpr auto kResultLabelsByExactKey =
    resultLabelsSortedBy([](const ResultLabelField& row) { return row.exactKey; });

inline constexpr int kTextBoxCount = static_cast<int>(kTextBoxFields.size());
inline constexpr int kResultLabelCount = static_cast<int>(kResultLabelFields.size());
inline constexpr int kFlagButtonCount = static_cast<int>(kFlagButtonFields.size());

// Slots of fields in arrays kept per enum.
template <typename Enum>
constexpr std::size_t slot(Enum e) {
    return static_cast<std::size_t>(e);
}

constexpr const TextBoxField& field(TextBox box) {
    return kTextBoxFields[slot(box)];
}
constexpr const ResultLabelField& field(ResultLabel label) {
    return kResultLabelFields[slot(label)];
}
constexpr const CommandField& field(Command command) {
    return kCommandFields[slot(command)];
}
constexpr const CommandField& field(FlagButton button) {
    return field(kFlagButtonFields[slot(button)].command);
}

// The button that starts a calculation.
constexpr Command commandOf(Calculation calculation) {
    for (const CommandField& row : kCommandFields) {
        if (row.calculation == calculation) {
            return row.command;
        }
    }
    return Command::ComputeThreshold;  // unreachable: every calculation has a button
}

// A field by its name; no value for a name that is none.
std::optional<TextBox> textBoxNamed(std::string_view name);
std::optional<Command> commandNamed(std::string_view name);
std::optional<TextBox> textBoxWithKey(std::string_view key);

namespace fields_check {
template <typename Row, std::size_t N, typename Member>
constexpr bool inEnumOrder(const std::array<Row, N>& rows, Member member) {
    for (std::size_t i = 0; i < N; ++i) {
        if (slot(rows[i].*member) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumOrder(kTextBoxFields, &TextBoxField::box));
static_assert(inEnumOrder(kResultLabelFields, &ResultLabelField::label));
static_assert(inEnumOrder(kCommandFields, &CommandField::command));
static_assert(inEnumOrder(kFlagButtonFields, &FlagButtonField::button));
constexpr bool exactRanksArePlaces() {
    std::array<bool, kResultLabelFields.size()> taken{};
    for (const ResultLabelField& row : kResultLabelFields) {
        const auto rank = static_cast<std::size_t>(row.exactRank);
        if (rank >= taken.size() || taken[rank]) {
            return false;
        }
        taken[rank] = true;
    }
    return true;
}
static_assert(exactRanksArePlaces());
// Boxes and flag buttons are listed in their names' order already.
constexpr bool namesSorted() {
    for (std::size_t i = 1; i < kTextBoxFields.size(); ++i) {
        if (!(kTextBoxFields[i - 1].name < kTextBoxFields[i].name)) {
            return false;
        }
    }
    for (std::size_t i = 1; i < kFlagButtonFields.size(); ++i) {
        if (!(field(kFlagButtonFields[i - 1].button).name <
              field(kFlagButtonFields[i].button).name)) {
            return false;
        }
    }
    return true;
}
static_assert(namesSorted());
}  // namespace fields_check

}  // namespace roccalc
