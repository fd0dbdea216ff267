#include "detection/quick_session.h"

#include "text/box_text.h"
#include "text/number_reader.h"

namespace roccalc {
namespace {

// The number a box's text reads as, where the box takes the text whole.
std::optional<double> readWhole(const std::optional<std::string_view>& text) {
    if (!text || fitInBox(*text).size() != text->size()) {
        return std::nullopt;
    }
    return readNumber(*text);
}

}  // namespace

bool runQuickSession(const QuickTexts& texts, std::string_view decimalSeparator,
                     QuickSession& session) {
    session.state = CurveState();
    session.inputs = ReadInputs();
    session.shown.fill(false);
    for (std::string& caption : session.captions) {
        caption.clear();
    }
    const KernelPaths kernel = kernelPaths(Evaluation::Fast);
    CurveState& state = session.state;
    ReadInputs& inputs = session.inputs;
    // Each result of the calculation, with the value its row names.
    auto show = [&](Calculation calculation) {
        for (const ResultLabelField& row : kResultLabelFields) {
            if (row.calculation == calculation) {
                std::string& caption = session.captions[slot(row.label)];
                caption = formatPattern(row.value(state, inputs),
                                        kResultPatternShapes[slot(row.label)], decimalSeparator);
                session.shown[slot(row.label)] = !caption.empty();
            }
        }
    };

    // Section 1 must run: without it the later sections run at q 0 and say so.
    const std::optional<double> pfa = readWhole(texts[slot(TextBox::FalseAlarmSet)]);
    if (!pfa) {
        return false;
    }
    const Outcome section1 = runSection1(*pfa, kernel, state, inputs);
    if (!ranPlainly(Calculation::Section1, section1, section1, inputs)) {
        return false;
    }
    show(Calculation::Section1);

    if (texts[slot(TextBox::DetectionSet)]) {
        const std::optional<double> pd = readWhole(texts[slot(TextBox::DetectionSet)]);
        if (!pd || !ranPlainly(Calculation::IndexSearch, runIndexSearch(*pd, kernel, state, inputs),
                               section1, inputs)) {
            return false;
        }
        show(Calculation::IndexSearch);
    }
    if (texts[slot(TextBox::SetIndex)]) {
        const std::optional<double> d = readWhole(texts[slot(TextBox::SetIndex)]);
        if (!d || !ranPlainly(Calculation::SetIndex, runSetIndex(*d, kernel, state, inputs),
                              section1, inputs)) {
            return false;
        }
        show(Calculation::SetIndex);
    }
    // Section 3 runs when both its boxes have a text, and must use a d that
    // a search found (otherwise it runs at d 0 and says so).
    if (texts[slot(TextBox::Bandwidth)] && texts[slot(TextBox::RcTime)]) {
        const std::optional<double> bandwidth = readWhole(texts[slot(TextBox::Bandwidth)]);
        const std::optional<double> rcTime = readWhole(texts[slot(TextBox::RcTime)]);
        if (!bandwidth || !rcTime) {
            return false;
        }
        const std::optional<double> value = runSection3(*bandwidth, *rcTime, state, inputs);
        if (!ranPlainly(Calculation::Section3, value ? Outcome::Shown : Outcome::NoValue, section1,
                        inputs)) {
            return false;
        }
        show(Calculation::Section3);
    }
    return true;
}

}  // namespace roccalc
