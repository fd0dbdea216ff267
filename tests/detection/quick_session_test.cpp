#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "detection/calculator.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/quick_session.h"
#include "detection/session.h"
#include "text/box_text.h"

namespace roccalc {
namespace {

using Row = std::array<std::optional<std::string>, kTextBoxCount>;

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Whether the literal session would say something about the row: a
// calculation that did not show its result, one that ran without section 1,
// or section 3 without a search. The quick session must decline exactly
// such rows and take every other one.
bool literalHasSomethingToSay(const SessionTexts& texts, const Calculator& calculator) {
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        const Outcome outcome = calculator.outcome(calculation);
        if (outcome != Outcome::NotRun && outcome != Outcome::Shown) {
            return true;
        }
        if (outcome == Outcome::Shown && calculation != Calculation::Section1 &&
            !texts.runs(Calculation::Section1)) {
            return true;
        }
    }
    return calculator.outcome(Calculation::Section3) == Outcome::Shown &&
           !calculator.inputs().searched;
}

// Runs a row both ways and checks that the quick session declines, or gives
// every caption, value and question of the literal one bit for bit.
void expectSameAsLiteral(const Row& row, std::string_view separator) {
    SessionTexts texts;
    QuickTexts quickTexts;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i]) {
            texts[static_cast<TextBox>(i)] = *row[i];
            quickTexts[i] = *row[i];
        }
    }
    MemoryForm1 form;
    Calculator calculator(form, std::string(separator));
    runSession(texts, form, calculator);
    QuickSession quick;
    const bool taken = runQuickSession(quickTexts, separator, quick);

    std::string where;
    for (const auto& text : row) {
        where += text ? "\"" + *text + "\" " : "- ";
    }
    SCOPED_TRACE(where);
    bool fitsBoxes = true;
    for (const auto& text : row) {
        fitsBoxes = fitsBoxes && (!text || text->size() <= kBoxCapacity);
    }
    const bool plainRow = fitsBoxes && texts.runs(Calculation::Section1) &&
                          !literalHasSomethingToSay(texts, calculator);
    ASSERT_EQ(taken, plainRow);
    if (!taken) {
        return;
    }
    for (const ResultLabelField& field : kResultLabelFields) {
        EXPECT_EQ(quick.captions[slot(field.label)], form.caption(field.label)) << field.name;
        EXPECT_EQ(quick.shown[slot(field.label)], showsResult(form, calculator, field.label))
            << field.name;
    }
    const CurveState& state = calculator.state();
    for (const auto& [mine, literal] : {std::pair{quick.state.q, state.q},
                                        {quick.state.pfaCalc, state.pfaCalc},
                                        {quick.state.d, state.d},
                                        {quick.state.pdCalc, state.pdCalc},
                                        {quick.state.dSet, state.dSet},
                                        {quick.state.lastY, state.lastY}}) {
        EXPECT_EQ(bits(mine), bits(literal));
    }
    const ExactValues exactQuick = exactValues(quick.state, quick.inputs, quick.shown);
    const ExactValues exactLiteral = exactValues(form, calculator);
    for (const ResultLabelField& field : kResultLabelFields) {
        const std::optional<double> a = exactValueOf(exactQuick, field.label);
        const std::optional<double> b = exactValueOf(exactLiteral, field.label);
        ASSERT_EQ(a.has_value(), b.has_value()) << field.name;
        if (a) {
            EXPECT_EQ(bits(*a), bits(*b)) << field.name;
        }
    }
}

// Rows by hand: the plain ones it takes, and one for each way a row has
// something to say, with values on and just beyond every bound.
TEST(QuickSessionTest, TakesPlainRowsAndDeclinesEveryOther) {
    const std::optional<std::string> none;
    auto text = [](const char* t) { return std::optional<std::string>(t); };
    // Text1 pfa, Text2 pd, Text3 band, Text4 rc, Text5 d.
    const std::vector<Row> rows{
        {text("1"), text("90"), text("1"), text("1"), text("4")},
        {text("1"), text("90"), text("1"), text("1"), none},
        {text("10"), none, none, none, text("4")},
        {text("49.5"), text("49.5"), none, none, none},
        {text("49.5000001"), text("90"), none, none, none},   // above the limit
        {text("0"), text("90"), none, none, none},            // reads as 0
        {text("0.1"), text("90"), none, none, none},          // ran out at q 3.01
        {text("1"), text("99.9999"), none, none, none},       // ran out at d 30
        {text("1"), text("-1"), none, none, none},            // negative
        {text("10"), text("5"), none, none, none},            // below the p(FA) reached
        {text("1"), none, none, none, text("40")},            // the highest set d
        {text("1"), none, none, none, text("40.0000001")},    // outside 0 to 40
        {text("1"), none, text("1"), text("1"), none},        // section 3 without a search
        {text("1"), text("90"), text("0"), text("1"), none},  // no S/N
        {text("1"), text("90"), text("1"), none, none},       // section 3 does not run
        {none, text("90"), none, none, none},                 // no section 1
        {none, none, none, none, none},                       // nothing runs
        {text(" 1 "), text("9e1"), text("1,5"), text("abc"), text(".5")},
        {text(std::string(40000, '1').c_str()), text("90"), none, none, none},  // cut by the box
    };
    for (const Row& row : rows) {
        expectSameAsLiteral(row, ".");
    }
    expectSameAsLiteral(rows[0], ",");
}

// Random rows drawn across and beyond every range, some boxes empty.
TEST(QuickSessionTest, RandomRowsMatchTheLiteralSession) {
    std::mt19937_64 random(17);
    auto cell = [&](double low, double high) -> std::optional<std::string> {
        if (random() % 8 == 0) {
            return std::nullopt;
        }
        const double value = std::uniform_real_distribution<double>(low, high)(random);
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 5), value);
        return std::string(text);
    };
    for (int i = 0; i < 3000; ++i) {
        Row row;
        row[slot(TextBox::FalseAlarmSet)] = cell(-1, 52);
        row[slot(TextBox::DetectionSet)] = cell(-2, 101);
        row[slot(TextBox::Bandwidth)] = cell(-1, 100);
        row[slot(TextBox::RcTime)] = cell(-0.2, 3);
        row[slot(TextBox::SetIndex)] = cell(-1, 42);
        expectSameAsLiteral(row, ".");
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace roccalc
