/*
 * Holds the calculator form's fixed layout as constexpr tables: decoration labels, result label
 * places, text boxes, buttons and section shapes, each with a rectangle in twips. Each table is
 * handed out whole as a span by its own getter, and accessibleName derives a text box's spoken
 * name from its hint. The tables are static, so the spans stay valid for the whole run.
 */
#include "layout/form_layout.h"

#include <array>

namespace roccalc::layout {
namespace {

// Fields left out take DecorationLabel's defaults: bold, the toolkit's text colour and a fixed
// size; the corner caption is the one label set not bold. Texts keep their blanks as typed, such
// as the banner's leading ones. At 15 twips a pixel the banner's {600, 360, 12990, 555} is 40, 24
// at 866 by 37 pixels.
constexpr std::array kLabels{
    // Banner.
    DecorationLabel{.name = "Label21",
                    .text = "     CALCOLATORE   VARIABILI   DELLE  CURVE   ROC",
                    .place = {600, 360, 12990, 555},
                    .points = 24,
                    .textColour = kDarkGrey,
                    .autoSize = true},
    // Section 1.
    DecorationLabel{.name = "Label22(0)",
                    .text = "sezione 1",
                    .place = {480, 2160, 1335, 375},
                    .points = 12,
                    .textColour = kDarkGrey},
    DecorationLabel{.name = "Label1",
                    .text = "p(FA) impostato %",
                    .place = {240, 3480, 1530, 195},
                    .points = 8.25,
                    .autoSize = true},
    DecorationLabel{.name = "Label3",
                    .text = "  da  0.1 %    a   49 %",
                    .place = {1320, 3840, 2130, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{.name = "Label8",
                    .text = "dati calcolati",
                    .place = {1200, 4920, 1350, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{.name = "Label9",
                    .text = "p(FA) =",
                    .place = {840, 5280, 765, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{
        .name = "Label10", .text = "q =", .place = {1080, 5640, 375, 255}, .points = 9.75},
    // Section 2, first box.
    DecorationLabel{.name = "Label22(1)",
                    .text = "sezione 2",
                    .place = {4440, 2160, 1335, 375},
                    .points = 12,
                    .textColour = kDarkGrey},
    DecorationLabel{.name = "Label2",
                    .text = "p(D) impostato %",
                    .place = {4200, 3960, 1440, 195},
                    .points = 8.25,
                    .autoSize = true},
    DecorationLabel{.name = "Label4",
                    .text = "per  p(D) > p(FA) ",
                    .place = {5400, 4320, 1500, 195},
                    .points = 8.25,
                    .autoSize = true},
    DecorationLabel{.name = "Label28",
                    .text = "p(D) < 99.1 %",
                    .place = {5760, 4560, 1170, 195},
                    .points = 8.25,
                    .autoSize = true},
    DecorationLabel{.name = "Label12(0)",
                    .text = "dati calcolati",
                    .place = {5040, 5040, 1575, 255},
                    .points = 9.75},
    DecorationLabel{.name = "Label13",
                    .text = "p(D) =",
                    .place = {4800, 5400, 645, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{.name = "Label15",
                    .text = "d = ",
                    .place = {4920, 5760, 390, 240},
                    .points = 9.75,
                    .autoSize = true},
    // Section 2, second box.
    DecorationLabel{.name = "Label24",
                    .text = " (d) impostato",
                    .place = {7680, 3960, 1170, 195},
                    .points = 8.25,
                    .autoSize = true},
    DecorationLabel{.name = "Label25",
                    .text = "per d < 40",
                    .place = {8880, 4320, 1035, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{.name = "Label12(1)",
                    .text = "dato calcolato",
                    .place = {8280, 5040, 1575, 255},
                    .points = 9.75},
    DecorationLabel{.name = "Label26",
                    .text = "p(D) =",
                    .place = {8280, 5400, 645, 240},
                    .points = 9.75,
                    .autoSize = true},
    // Section 3.
    DecorationLabel{.name = "Label22(3)",
                    .text = "sezione 3",
                    .place = {11760, 2197, 1170, 300},
                    .points = 12,
                    .textColour = kDarkGrey,
                    .autoSize = true},
    DecorationLabel{.name = "Label5",
                    .text = "banda Hz",
                    .place = {13320, 3480, 1005, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{.name = "Label6",
                    .text = "RC   Sec.",
                    .place = {13320, 4080, 975, 240},
                    .points = 9.75,
                    .autoSize = true},
    DecorationLabel{.name = "Label17",
                    .text = "S/N dB =",
                    .place = {12000, 5220, 930, 240},
                    .points = 9.75,
                    .autoSize = true},
    // Corner caption.
    DecorationLabel{.name = "Label23",
                    .text = "Virel 2013",
                    .place = {11880, 9840, 975, 255},
                    .points = 8.25,
                    .bold = false},
};

// The three auto-sized labels start 75 twips (5 pixels) wide and take their text's size; the other
// three keep their widths.
constexpr std::array kResultLabels{
    ResultLabelPlace{ResultLabel::FalseAlarmReached, {1920, 5280, 75, 240}, true},
    ResultLabelPlace{ResultLabel::Threshold, {1560, 5640, 75, 240}, true},
    ResultLabelPlace{ResultLabel::DetectionReached, {5760, 5400, 75, 240}, true},
    ResultLabelPlace{ResultLabel::DetectionIndex, {5520, 5760, 315, 240}, false},
    ResultLabelPlace{ResultLabel::DetectionForSetIndex, {9240, 5393, 855, 255}, false},
    ResultLabelPlace{ResultLabel::SignalToNoise, {13200, 5153, 855, 375}, false},
};

// Each hint repeats a decoration label's text exactly, for example "p(FA) impostato %" as Label1,
// so the accessible name is the words beside the box; SetIndex is the one box left unfiltered.
constexpr std::array kTextBoxes{
    TextBoxPlace{TextBox::FalseAlarmSet, {2280, 3360, 735, 375}, "p(FA) impostato %", true},
    TextBoxPlace{TextBox::DetectionSet, {6000, 3840, 735, 420}, "p(D) impostato %", true},
    TextBoxPlace{TextBox::SetIndex, {9000, 3840, 735, 420}, " (d) impostato", false},
    TextBoxPlace{TextBox::Bandwidth, {12180, 3360, 735, 420}, "banda Hz", true},
    TextBoxPlace{TextBox::RcTime, {12180, 3960, 735, 420}, "RC   Sec.", true},
};

// All four buttons share a 1215 by 495 twip size on one row at top 2640: one inside the first and
// third section frames each, two inside the wide second one (4080 to 11055 twips across).
constexpr std::array kButtons{
    ButtonPlace{Command::ComputeThreshold, "calcolo var. ( q )", {2040, 2640, 1215, 495}},
    ButtonPlace{Command::SearchIndex, "calcolo var.  (d)", {5760, 2640, 1215, 495}},
    ButtonPlace{Command::ComputeSetIndex, "calcolo var. p(D)", {8760, 2640, 1215, 495}},
    ButtonPlace{Command::ComputeSignalToNoise, "calcolo var.   s / n   ", {12000, 2640, 1215, 495}},
};

// The three rounded frames span the sections from top 2040; each smaller unrounded box encloses a
// section's computed results, for example Shape1, 720 to 3255 across and 4800 to 6135 down, holds
// the p(FA) and threshold labels.
constexpr std::array kShapes{
    ShapePlace{"Shape4(0)", {120, 2040, 3615, 4455}, true},
    ShapePlace{"Shape4(1)", {4080, 2040, 6975, 4455}, true},
    ShapePlace{"Shape4(2)", {11400, 2040, 3615, 4455}, true},
    ShapePlace{"Shape1", {720, 4800, 2535, 1335}, false},
    ShapePlace{"Shape2(0)", {4560, 4920, 2535, 1335}, false},
    ShapePlace{"Shape2(1)", {8040, 4920, 2535, 1335}, false},
    ShapePlace{"Shape3", {11880, 4800, 2535, 1335}, false},
};

}  // namespace

// Only the space character counts as a blank: a space is added only after a non-blank, so leading
// ones are dropped and a run becomes one; "RC   Sec." gives "RC Sec." and " (d) impostato" gives
// "(d) impostato".
std::string accessibleName(const TextBoxPlace& box) {
    std::string name;
    for (const char c : std::string_view(box.hint)) {
        if (c != ' ') {
            name += c;
        } else if (!name.empty() && name.back() != ' ') {
            name += ' ';
        }
    }
    // A hint ending in blanks leaves exactly one behind the loop, removed here; an all-blank hint
    // gives the empty string.
    if (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

std::span<const DecorationLabel> decorationLabels() {
    return kLabels;
}
std::span<const ResultLabelPlace> resultLabelPlaces() {
    return kResultLabels;
}
std::span<const TextBoxPlace> textBoxPlaces() {
    return kTextBoxes;
}
std::span<const ButtonPlace> buttonPlaces() {
    return kButtons;
}
std::span<const ShapePlace> shapePlaces() {
    return kShapes;
}

}  // namespace roccalc::layout
