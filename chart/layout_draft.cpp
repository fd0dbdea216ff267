/*
 * Makes placed texts with the box each covers, found from its measured width and the font's ascent
 * and descent. It also keeps the draft's list of taken boxes that later texts must avoid.
 */
#include "chart/layout_draft.h"

#include <utility>

#include "chart/text_metrics.h"

namespace roccalc::chart {

PlacedText makeText(TextRole role, std::string text, Pixel at, Anchor anchor, double pixels,
                    bool bold, bool vertical) {
    const double width = textWidth(text, pixels);
    PlacedText placed{role, std::move(text), at, anchor, pixels, bold, vertical, -1, {}, false, {}};
    // The anchor shifts the start left by half or all of the width. A 100-pixel text anchored at
    // its middle on x = 300 spans 250 to 350.
    double start = at.x;
    if (anchor == Anchor::Middle) {
        start -= width / 2;
    } else if (anchor == Anchor::End) {
        start -= width;
    }
    if (vertical) {
        // Read upwards: along the text is up the page, from the anchor.
        double low = at.y;
        if (anchor == Anchor::Middle) {
            low += width / 2;
        } else if (anchor == Anchor::End) {
            low += width;
        }
        // The axes swap for vertical text: the width runs up the page from `low`, and the ascent
        // and descent lie left and right of the anchor's x.
        placed.box = {at.x - kAscent * pixels, low - width, at.x + kDescent * pixels, low};
    } else {
        placed.box = {start, at.y - kAscent * pixels, start + width, at.y + kDescent * pixels};
    }
    return placed;
}

// Each text's box joins taken at the same time as the text joins the layout, so every later
// placement sees it.
void LayoutDraft::place(PlacedText text) {
    taken.push_back(text.box);
    layout.texts.push_back(std::move(text));
}

}  // namespace roccalc::chart
