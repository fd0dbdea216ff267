#include "chart/tick_labels.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "chart/layout_geometry.h"
#include "chart/text_metrics.h"

namespace roccalc::chart {
namespace {

// Places the labels of one axis's ticks against what the draft has taken.
class TickLabeller {
  public:
    TickLabeller(const ChartData& chart, LayoutDraft& draft, bool xAxis)
        : chart_(chart), draft_(draft), xAxis_(xAxis) {}

    void place(const std::vector<Tick>& ticks);

  private:
    PlacedText textOf(const Tick& tick) const;
    bool fits(const PlacedText& text, const std::vector<Box>& chosen) const;
    // The labels of the ticks picked, where all of them fit.
    bool placeAllOf(const std::vector<Tick>& ticks, const std::vector<std::size_t>& picked);

    const ChartData& chart_;
    LayoutDraft& draft_;
    bool xAxis_;
};

PlacedText TickLabeller::textOf(const Tick& tick) const {
    const ChartLayout& layout = draft_.layout;
    const Box& frame = layout.frame;
    const double t = layout.textPixels;
    if (xAxis_) {
        const double x = layout.toPixel({tick.probit, chart_.lowest.y}).x;
        return makeText(TextRole::Tick, tick.label, {x, frame.bottom + 0.25 * t + kAscent * t},
                        Anchor::Middle, t);
    }
    // The lowest stands on the frame's corner, clear of the x axis's.
    const double y = layout.toPixel({chart_.lowest.x, tick.probit}).y;
    return makeText(TextRole::Tick, tick.label,
                    {frame.left - kGap * t, std::min(y + 0.35 * t, frame.bottom - kDescent * t)},
                    Anchor::End, t);
}

bool TickLabeller::fits(const PlacedText& text, const std::vector<Box>& chosen) const {
    const double t = draft_.layout.textPixels;
    const Box area{0, 0, draft_.layout.width, draft_.layout.height};
    return text.box.within(area) && overlapsNone(grown(text.box, 0.15 * t), draft_.taken) &&
           overlapsNone(grown(text.box, 0.15 * t), chosen);
}

bool TickLabeller::placeAllOf(const std::vector<Tick>& ticks,
                              const std::vector<std::size_t>& picked) {
    std::vector<PlacedText> texts;
    std::vector<Box> boxes;
    for (const std::size_t i : picked) {
        PlacedText text = textOf(ticks[i]);
        if (!fits(text, boxes)) {
            return false;
        }
        boxes.push_back(text.box);
        texts.push_back(std::move(text));
    }
    for (PlacedText& text : texts) {
        draft_.place(std::move(text));
    }
    return true;
}

// Every `stride`-th tick from the first, and the last; without an end whose
// label has no room at all.
std::vector<std::size_t> ticksEvery(std::size_t stride, std::size_t count, bool firstFits,
                                    bool lastFits) {
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < count; i += stride) {
        picked.push_back(i);
    }
    if (picked.back() != count - 1) {
        picked.push_back(count - 1);
    }
    if (!firstFits) {
        picked.erase(picked.begin());
    }
    if (!lastFits && !picked.empty() && picked.back() == count - 1) {
        picked.pop_back();
    }
    return picked;
}

void TickLabeller::place(const std::vector<Tick>& ticks) {
    const std::size_t count = ticks.size();
    if (count == 0) {
        return;
    }
    // An end whose label has no room at all (against another text) is
    // left out; the rest are spaced evenly from the ends.
    const bool firstFits = fits(textOf(ticks.front()), {});
    const bool lastFits = fits(textOf(ticks.back()), {});
    for (std::size_t stride = 1; stride < std::max<std::size_t>(count, 2); ++stride) {
        if (placeAllOf(ticks, ticksEvery(stride, count, firstFits, lastFits))) {
            return;
        }
    }
    // Not even the ends together: each end that fits.
    std::vector<std::size_t> ends{0};
    if (count > 1) {
        ends.push_back(count - 1);
    }
    for (const std::size_t i : ends) {
        PlacedText text = textOf(ticks[i]);
        if (fits(text, {})) {
            draft_.place(std::move(text));
        }
    }
}

}  // namespace

void placeTicks(const ChartData& chart, LayoutDraft& draft) {
    ChartLayout& layout = draft.layout;
    for (const Tick& tick : chart.xTicks) {
        layout.xGrid.push_back(layout.toPixel({tick.probit, chart.lowest.y}).x);
    }
    for (const Tick& tick : chart.yTicks) {
        layout.yGrid.push_back(layout.toPixel({chart.lowest.x, tick.probit}).y);
    }
    TickLabeller(chart, draft, true).place(chart.xTicks);
    TickLabeller(chart, draft, false).place(chart.yTicks);
}

}  // namespace roccalc::chart
