#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "detection/form1.h"

namespace roccalc::layout {

// The window's places, texts, fonts and colours, read by the Qt window and
// the web page alike.

// A rectangle in twips (1/1440 inch) from the top left of the client area.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

// A label that only decorates: its text never changes.
struct DecorationLabel {
    const char* name;
    const char* text;
    Twips place;
    double points;
    bool bold = true;
    std::optional<Colour> textColour = std::nullopt;  // the toolkit's default when unset
    bool autoSize = false;                            // takes the size of its text
};

// A result label, 9.75 points bold; its name comes from the field table.
struct ResultLabelPlace {
    ResultLabel label;
    Twips place;
    bool autoSize;
};

struct TextBoxPlace {
    TextBox box;
    Twips place;
    const char* hint;  // the label that names the box, its accessible name
    bool filtered;     // takes only the characters of a plain decimal number
};

// A box's accessible name: its hint with runs of blanks as one and none at
// the ends.
std::string accessibleName(const TextBoxPlace& box);

struct ButtonPlace {
    Command command;
    const char* caption;
    Twips place;
};

struct ShapePlace {
    const char* name;
    Twips place;
    bool rounded;  // the section frames: rounded, 3 wide, dark grey
};

inline constexpr int kTwipsPerPixel = 15;  // at 96 dpi, a CSS pixel
inline constexpr int kFrameWidth = 3;      // pixels, the section frames' border
inline constexpr double kCornerRadius = 12.0;
inline constexpr int kChartGap = 10;          // pixels right of the rightmost control, and margins
inline constexpr int kLeastChartWidth = 240;  // below this the chart is hidden

inline constexpr double kResultPoints = 9.75;
inline constexpr double kButtonPoints = 8.25;
inline constexpr double kTextBoxPoints = 9.75;
inline constexpr Twips kPicturePlace{12960, 8880, 2175, 1215};
inline constexpr Twips kRestoredClientArea{0, 0, 4680, 3195};

// The order in which Tab moves the focus, by field name; the window opens
// with the focus on the first.
inline constexpr std::array<const char*, 10> kTabOrder{
    "Command1", "Command2", "Command3", "Text4", "Text3",
    "Text2",    "Text1",    "Picture1", "Text5", "Command4"};

std::span<const DecorationLabel> decorationLabels();
std::span<const ResultLabelPlace> resultLabelPlaces();
std::span<const TextBoxPlace> textBoxPlaces();
std::span<const ButtonPlace> buttonPlaces();
std::span<const ShapePlace> shapePlaces();

}  // namespace roccalc::layout
