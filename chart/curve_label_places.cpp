#include "chart/curve_label_places.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "chart/layout_draft.h"
#include "chart/layout_geometry.h"

namespace roccalc::chart {
namespace {

// At its end, where the line leaves the frame: these places stand outside
// the frame, the others inside it.
void addPlacesAtEnd(const PlacedText& atEnd, bool atRight, double step,
                    std::vector<PlacedText>& labels) {
    for (std::size_t k = 0; k < LabelPlaces::kAtEnd; ++k) {
        const double shift = (k % 2 == 1 ? 1.0 : -1.0) * static_cast<double>((k + 1) / 2) * step;
        PlacedText label = atEnd;
        label.box = atRight ? moved(atEnd.box, 0, shift) : moved(atEnd.box, shift, 0);
        label.at =
            atRight ? Pixel{atEnd.at.x, atEnd.at.y + shift} : Pixel{atEnd.at.x + shift, atEnd.at.y};
        labels.push_back(std::move(label));
    }
}

// Along the last piece, inside the frame, from its end back: beside a point
// of the line, below right or above left of it.
void addPlacesAlong(const std::vector<Pixel>& last, const std::string& legend, bool bold, double t,
                    std::vector<PlacedText>& labels) {
    const double spacing = 2.0 * t;
    double sinceLast = spacing;
    for (std::size_t k = last.size(); k-- > 0;) {
        if (k + 1 < last.size()) {
            sinceLast += std::hypot(last[k + 1].x - last[k].x, last[k + 1].y - last[k].y);
        }
        // Straight pieces have only their ends: walk them in steps too.
        const Pixel from = last[k];
        const Pixel to = k > 0 ? last[k - 1] : last[k];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const int parts = std::max(1, static_cast<int>(length / spacing));
        for (int part = 0; part < parts; ++part) {
            const double f = static_cast<double>(part) / parts;
            const Pixel p{from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)};
            if (part == 0 && sinceLast < spacing) {
                continue;
            }
            sinceLast = 0;
            // Its four corners' sides: below right, above left, above
            // right, below left of the point.
            for (const auto& [dx, dy, anchor] : {std::tuple{0.4, 1.1, Anchor::Start},
                                                 {-0.4, -0.4, Anchor::End},
                                                 {0.4, -0.4, Anchor::Start},
                                                 {-0.4, 1.1, Anchor::End}}) {
                labels.push_back(makeText(TextRole::CurveLabel, legend,
                                          {p.x + dx * t, p.y + dy * t}, anchor, t, bold));
            }
        }
    }
}

// Right of the frame: at its end again, further up or down, the nearest
// free place first. A label more than a line off its end stands a little
// further right and is tied to the end by a leader line.
void addPlacesOffEndAtRight(const PlacedText& atEnd, Pixel end, const Box& area, const Box& frame,
                            double step, double t, LabelPlaces& places) {
    std::vector<PlacedText>& labels = places.labels;
    const double reach = std::max(end.y - area.top, frame.bottom - end.y);
    for (double shift = (LabelPlaces::kAtEnd / 2 + 1) * step; shift <= reach; shift += step) {
        for (const double signed_ : {shift, -shift}) {
            PlacedText label = atEnd;
            label.box = moved(atEnd.box, 0, signed_);
            label.at = Pixel{atEnd.at.x, atEnd.at.y + signed_};
            labels.push_back(std::move(label));
        }
    }
    for (std::size_t k = 0; k < labels.size(); ++k) {
        PlacedText& label = labels[k];
        if (places.along(k) || std::abs(label.at.y - atEnd.at.y) < t) {
            continue;  // beside the line itself, or near its end
        }
        label.box = moved(label.box, 0.8 * t, 0);
        label.at.x += 0.8 * t;
        const Pixel to{label.box.left - 0.15 * t, 0.5 * (label.box.top + label.box.bottom)};
        label.leader = std::pair{end, to};
    }
}

// Above the frame there is one row of labels: a leader along it would lie
// on the frame's edge. So a row higher, beside the title where it leaves
// room, tied to the end by a leader that rises to it.
void addPlacesOffEndAbove(const PlacedText& atEnd, Pixel end, double step, double t,
                          std::vector<PlacedText>& labels) {
    for (std::size_t k = 0; k < LabelPlaces::kAtEnd; ++k) {
        const double shift = (k % 2 == 1 ? 1.0 : -1.0) * static_cast<double>((k + 1) / 2) * step;
        PlacedText label = atEnd;
        label.box = moved(atEnd.box, shift, -kLine * t);
        label.at = Pixel{atEnd.at.x + shift, atEnd.at.y - kLine * t};
        label.leader = std::pair{end, Pixel{label.at.x, label.box.bottom + 0.1 * t}};
        labels.push_back(std::move(label));
    }
}

}  // namespace

LabelPlaces labelPlaces(const std::vector<std::vector<Pixel>>& pieces, const std::string& legend,
                        bool bold, const Box& frame, const Box& area, double t) {
    const double step = 0.5 * t;
    const Pixel end = pieces.back().back();
    const bool atRight = end.x >= frame.right - 0.5;
    const PlacedText atEnd =
        atRight ? makeText(TextRole::CurveLabel, legend, {frame.right + kGap * t, end.y + 0.35 * t},
                           Anchor::Start, t, bold)
                : makeText(TextRole::CurveLabel, legend, {end.x, frame.top - 0.35 * t},
                           Anchor::Middle, t, bold);
    LabelPlaces places;
    addPlacesAtEnd(atEnd, atRight, step, places.labels);
    addPlacesAlong(pieces.back(), legend, bold, t, places.labels);
    places.alongEnd = places.labels.size();
    if (atRight) {
        addPlacesOffEndAtRight(atEnd, end, area, frame, step, t, places);
    } else {
        addPlacesOffEndAbove(atEnd, end, step, t, places.labels);
    }
    return places;
}

}  // namespace roccalc::chart
