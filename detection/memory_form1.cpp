/*
 * Keeps every Form1 field in fixed arrays indexed by slot, with no screen behind them. Texts are
 * cut by fitInBox as they are stored, while captions and colours are stored exactly as given.
 */
#include "detection/memory_form1.h"

#include "text/box_text.h"

namespace roccalc {

MemoryForm1::MemoryForm1() {
    // Buttons start green, while the string arrays start empty by default.
    colours_.fill(kGreen);
}

std::string MemoryForm1::text(TextBox box) const {
    return texts_[slot(box)];
}

void MemoryForm1::setText(TextBox box, std::string_view text) {
    std::string& stored = texts_[slot(box)];
    if (text.empty() && stored.empty()) {
        return;  // a fresh session's many clearings cost nothing
    }
    stored = fitInBox(text);  // as the window's box cuts it
}

std::string MemoryForm1::caption(ResultLabel label) const {
    return captions_[slot(label)];
}

void MemoryForm1::setCaption(ResultLabel label, std::string_view caption) {
    std::string& stored = captions_[slot(label)];
    if (caption.empty() && stored.empty()) {
        return;
    }
    stored = caption;
}

Colour MemoryForm1::backColor(FlagButton button) const {
    return colours_[slot(button)];
}

void MemoryForm1::setBackColor(FlagButton button, Colour colour) {
    colours_[slot(button)] = colour;
}

}  // namespace roccalc
