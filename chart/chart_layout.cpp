#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "chart/text_metrics.h"

namespace roccalc::chart {
namespace {

// Sizes in parts of the tick text's pixel size t.
constexpr double kTickShare = 0.012;  // t is 1.2 % of the shorter side
constexpr double kTitleScale = 1.25;
constexpr double kAxisTitleScale = 1.1;
constexpr double kPad = 0.6;        // around the picture's edge
constexpr double kGap = 0.4;        // between a text and what it names
constexpr double kLine = 1.3;       // a line of text, in its own size
constexpr double kKeySymbol = 1.8;  // the width a key's symbol takes

PlacedText makeText(TextRole role, std::string text, Pixel at, Anchor anchor, double pixels,
                    bool bold = false, bool vertical = false) {
    const double width = textWidth(text, pixels);
    PlacedText placed{role, std::move(text), at, anchor, pixels, bold, vertical, -1, {}, false, {}};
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
        placed.box = {at.x - kAscent * pixels, low - width, at.x + kDescent * pixels, low};
    } else {
        placed.box = {start, at.y - kAscent * pixels, start + width, at.y + kDescent * pixels};
    }
    return placed;
}

Box moved(Box box, double dx, double dy) {
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

Box grown(Box box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool clear(const Box& box, const std::vector<Box>& taken) {
    return std::none_of(taken.begin(), taken.end(),
                        [&](const Box& other) { return box.overlaps(other); });
}

double pointToBox(Pixel p, const Box& box) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
    return std::hypot(dx, dy);
}

double pointToSegment(Pixel p, Pixel a, Pixel b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double f =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + f * dx), p.y - (a.y + f * dy));
}

// Whether the segment crosses the box: clipped to it (Liang and Barsky).
bool segmentMeetsBox(Pixel a, Pixel b, const Box& box) {
    double low = 0;
    double high = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    for (const auto& [p, q] : {std::pair{-dx, a.x - box.left},
                               {dx, box.right - a.x},
                               {-dy, a.y - box.top},
                               {dy, box.bottom - a.y}}) {
        if (p == 0) {
            if (q < 0) {
                return false;
            }
        } else if (p < 0) {
            low = std::max(low, q / p);
        } else {
            high = std::min(high, q / p);
        }
    }
    return low <= high;
}

// Whether two segments cross or touch.
bool segmentsMeet(Pixel a, Pixel b, Pixel c, Pixel d) {
    auto side = [](Pixel p, Pixel q, Pixel r) {
        const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return (cross > 0) - (cross < 0);
    };
    const int abc = side(a, b, c);
    const int abd = side(a, b, d);
    const int cda = side(c, d, a);
    const int cdb = side(c, d, b);
    if (abc != abd && cda != cdb) {
        return true;
    }
    auto onSegment = [](Pixel p, Pixel q, Pixel r) {  // r on pq, given collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return (abc == 0 && onSegment(a, b, c)) || (abd == 0 && onSegment(a, b, d)) ||
           (cda == 0 && onSegment(c, d, a)) || (cdb == 0 && onSegment(c, d, b));
}

}  // namespace

double distanceToCurve(const Box& box, const std::vector<std::vector<Pixel>>& pieces) {
    double nearest = INFINITY;
    for (const std::vector<Pixel>& piece : pieces) {
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const Pixel a = piece[k];
            const Pixel b = k + 1 < piece.size() ? piece[k + 1] : a;
            if (segmentMeetsBox(a, b, box)) {
                return 0;
            }
            nearest = std::min({nearest, pointToBox(a, box), pointToBox(b, box)});
            for (const Pixel corner : {Pixel{box.left, box.top}, Pixel{box.right, box.top},
                                       Pixel{box.left, box.bottom}, Pixel{box.right, box.bottom}}) {
                nearest = std::min(nearest, pointToSegment(corner, a, b));
            }
        }
    }
    return nearest;
}

double distanceToCurve(Pixel from, Pixel to, const std::vector<std::vector<Pixel>>& pieces) {
    double nearest = INFINITY;
    for (const std::vector<Pixel>& piece : pieces) {
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const Pixel a = piece[k];
            const Pixel b = k + 1 < piece.size() ? piece[k + 1] : a;
            if (segmentsMeet(from, to, a, b)) {
                return 0;
            }
            nearest = std::min({nearest, pointToSegment(a, from, to), pointToSegment(b, from, to),
                                pointToSegment(from, a, b), pointToSegment(to, a, b)});
        }
    }
    return nearest;
}

Pixel ChartLayout::toPixel(Point point) const {
    const double fx = (point.x - lowest.x) / (highest.x - lowest.x);
    const double fy = (point.y - lowest.y) / (highest.y - lowest.y);
    return {frame.left + fx * (frame.right - frame.left),
            frame.bottom - fy * (frame.bottom - frame.top)};
}

Point ChartLayout::toData(Pixel pixel) const {
    const double fx = (pixel.x - frame.left) / (frame.right - frame.left);
    const double fy = (frame.bottom - pixel.y) / (frame.bottom - frame.top);
    return {lowest.x + fx * (highest.x - lowest.x), lowest.y + fy * (highest.y - lowest.y)};
}

Box ChartLayout::markerBox(const Marker& marker, Pixel at) const {
    const double radius = marker.kind == MarkerKind::OperatingPoint ? operatingRadius
                          : marker.kind == MarkerKind::SetPoint     ? setRadius
                                                                    : keptRadius;
    const double r = radius + unit;  // the pen's width around it
    return {at.x - r, at.y - r, at.x + r, at.y + r};
}

ChartLayout layoutChart(const ChartData& chart, double width, double height,
                        double leastTextPixels) {
    ChartLayout layout;
    layout.width = width;
    layout.height = height;
    layout.lowest = chart.lowest;
    layout.highest = chart.highest;
    const double t = std::max(leastTextPixels, kTickShare * std::min(width, height));
    layout.textPixels = t;
    layout.unit = std::max(1.0, t / 10.0);
    layout.operatingRadius = 0.42 * t;
    layout.setRadius = 0.65 * t;
    layout.keptRadius = 0.32 * t;
    const Box area{0, 0, width, height};
    const double titlePixels = kTitleScale * t;
    const double axisPixels = kAxisTitleScale * t;

    // The key's entries, and how many rows they need.
    struct KeyItem {
        KeySymbol symbol;
        std::string text;
    };
    std::vector<KeyItem> keyItems;
    bool keptInKey = false;  // one entry for all kept points
    for (const Marker& marker : chart.markers) {
        if (marker.kind == MarkerKind::KeptPoint) {
            if (!keptInKey && !marker.legend.empty()) {
                keyItems.push_back({KeySymbol::KeptPoint, marker.legend});
            }
            keptInKey = true;
            continue;
        }
        keyItems.push_back({marker.kind == MarkerKind::OperatingPoint ? KeySymbol::OperatingPoint
                                                                      : KeySymbol::SetPoint,
                            marker.legend});
    }
    if (chart.thresholdLine) {
        keyItems.push_back({KeySymbol::ThresholdLine, chart.thresholdLegend});
    }
    const double usable = width - 2 * kPad * t;
    std::vector<std::vector<std::size_t>> keyRows;
    double rowWidth = 0;
    for (std::size_t i = 0; i < keyItems.size(); ++i) {
        const double itemWidth = (kKeySymbol + kGap) * t + textWidth(keyItems[i].text, t) + t;
        if (keyRows.empty() || rowWidth + itemWidth > usable) {
            keyRows.emplace_back();
            rowWidth = 0;
        }
        keyRows.back().push_back(i);
        rowWidth += itemWidth;
    }

    // The bands around the frame.
    double widestLabel = 0;
    for (const Curve& curve : chart.curves) {
        widestLabel = std::max(widestLabel, textWidth(curve.legend, t));
    }
    double widestYTick = 0;
    for (const Tick& tick : chart.yTicks) {
        widestYTick = std::max(widestYTick, textWidth(tick.label, t));
    }
    const double top = kPad * t + kLine * titlePixels + kLine * t;  // title, then curve labels
    const double right = std::min(kGap * t + widestLabel + kPad * t, 0.3 * width);
    const double bottom =
        kLine * t + kLine * axisPixels + static_cast<double>(keyRows.size()) * kLine * t + kPad * t;
    const double left = kPad * t + kLine * axisPixels + 0.3 * t + widestYTick + kGap * t;
    layout.frame = {left, top, width - right, height - bottom};
    const Box& frame = layout.frame;

    std::vector<Box> taken;  // what a text must not overlap
    auto place = [&](PlacedText text) {
        taken.push_back(text.box);
        layout.texts.push_back(std::move(text));
    };

    // Markers first: nothing may cover them.
    for (const Marker& marker : chart.markers) {
        const Pixel at = layout.toPixel(marker.at);
        layout.markers.push_back(at);
        taken.push_back(layout.markerBox(marker, at));
    }
    if (chart.thresholdLine) {
        layout.thresholdX = layout.toPixel({*chart.thresholdLine, chart.lowest.y}).x;
    }

    // Titles: always shown.
    place(makeText(TextRole::Title, chart.title, {width / 2, kPad * t + kAscent * titlePixels},
                   Anchor::Middle, titlePixels, true));
    const double xTitleBaseline = frame.bottom + kLine * t + kAscent * axisPixels + 0.5 * t;
    place(makeText(TextRole::AxisTitle, chart.xTitle,
                   {(frame.left + frame.right) / 2, xTitleBaseline}, Anchor::Middle, axisPixels));
    place(makeText(TextRole::AxisTitle, chart.yTitle,
                   {kPad * t + kAscent * axisPixels, (frame.top + frame.bottom) / 2},
                   Anchor::Middle, axisPixels, false, true));

    // The key, row by row, centred under the x title.
    double keyBaseline = xTitleBaseline + kDescent * axisPixels + kLine * t * 0.9;
    for (const std::vector<std::size_t>& row : keyRows) {
        double rowTotal = 0;
        for (const std::size_t i : row) {
            rowTotal += (kKeySymbol + kGap) * t + textWidth(keyItems[i].text, t) + t;
        }
        double x = std::max(kPad * t, (width - rowTotal + t) / 2);
        for (const std::size_t i : row) {
            layout.key.push_back(
                {keyItems[i].symbol, {x + kKeySymbol * t / 2, keyBaseline - 0.35 * t}});
            place(makeText(TextRole::Key, keyItems[i].text,
                           {x + (kKeySymbol + kGap) * t, keyBaseline}, Anchor::Start, t));
            x += (kKeySymbol + kGap) * t + textWidth(keyItems[i].text, t) + t;
        }
        keyBaseline += kLine * t;
    }

    // Curves: their pieces in pixels, then their labels at the end, where
    // the line leaves the frame; the found curve first, then the set one,
    // then the family; one that finds no room is left out.
    for (const Curve& curve : chart.curves) {
        std::vector<std::vector<Pixel>>& pieces = layout.curves.emplace_back();
        for (const std::vector<Point>& piece : curve.pieces) {
            std::vector<Pixel>& pixels = pieces.emplace_back();
            for (const Point point : piece) {
                pixels.push_back(layout.toPixel(point));
            }
        }
    }
    std::vector<int> order;
    for (const CurveKind kind : {CurveKind::Found, CurveKind::Set, CurveKind::Family}) {
        for (std::size_t i = 0; i < chart.curves.size(); ++i) {
            if (chart.curves[i].kind == kind && !layout.curves[i].empty()) {
                order.push_back(static_cast<int>(i));
            }
        }
    }
    // A curve that lies within a pixel of an earlier one (in the order
    // above) is drawn once, its label naming both.
    std::vector<std::string> legends;
    for (const Curve& curve : chart.curves) {
        legends.push_back(curve.legend);
    }
    auto within = [](const std::vector<std::vector<Pixel>>& these,
                     const std::vector<std::vector<Pixel>>& those, double reach) {
        for (const std::vector<Pixel>& piece : these) {
            for (const Pixel p : piece) {
                double nearest = INFINITY;
                for (const std::vector<Pixel>& other : those) {
                    for (std::size_t k = 0; k < other.size(); ++k) {
                        nearest = std::min(
                            nearest,
                            pointToSegment(p, other[k], other[std::min(k + 1, other.size() - 1)]));
                    }
                }
                if (nearest > reach) {
                    return false;
                }
            }
        }
        return true;
    };
    for (std::size_t a = 0; a < order.size(); ++a) {
        const auto first = static_cast<std::size_t>(order[a]);
        if (layout.curves[first].empty()) {
            continue;
        }
        for (std::size_t b = a + 1; b < order.size(); ++b) {
            const auto second = static_cast<std::size_t>(order[b]);
            if (!layout.curves[second].empty() &&
                within(layout.curves[second], layout.curves[first], 1.0) &&
                within(layout.curves[first], layout.curves[second], 1.0)) {
                // "d = 13.0312 / 13": a name both share is said once.
                const std::string& name = legends[second];
                const std::size_t equals = name.find("= ");
                const bool shared = equals != std::string::npos &&
                                    legends[first].compare(0, equals + 2, name, 0, equals + 2) == 0;
                legends[first] += " / " + (shared ? name.substr(equals + 2) : name);
                layout.curves[second].clear();
            }
        }
    }
    // A label is its curve's when no other drawn curve is as near to it.
    auto nearestIsOwn = [&](const Box& box, std::size_t own) {
        const double mine = distanceToCurve(box, layout.curves[own]);
        for (std::size_t j = 0; j < layout.curves.size(); ++j) {
            if (j != own && !layout.curves[j].empty() &&
                distanceToCurve(box, layout.curves[j]) <= mine) {
                return false;
            }
        }
        return true;
    };
    const double step = 0.5 * t;
    std::vector<std::pair<Pixel, Pixel>> leaders;
    for (const int i : order) {
        const auto index = static_cast<std::size_t>(i);
        if (layout.curves[index].empty()) {
            continue;  // drawn with another
        }
        const Curve& curve = chart.curves[index];
        const std::string& legend = legends[index];
        const bool bold = curve.kind == CurveKind::Found;
        const Pixel end = layout.curves[index].back().back();
        const bool atRight = end.x >= frame.right - 0.5;
        std::vector<PlacedText> candidates;
        PlacedText atEnd =
            atRight ? makeText(TextRole::CurveLabel, legend,
                               {frame.right + kGap * t, end.y + 0.35 * t}, Anchor::Start, t, bold)
                    : makeText(TextRole::CurveLabel, legend, {end.x, frame.top - 0.35 * t},
                               Anchor::Middle, t, bold);
        // At its end, where the line leaves the frame: these places stand
        // outside the frame, the others inside it.
        constexpr std::size_t atEndCount = 9;
        for (std::size_t k = 0; k < atEndCount; ++k) {
            const double shift =
                (k % 2 == 1 ? 1.0 : -1.0) * static_cast<double>((k + 1) / 2) * step;
            PlacedText label = atEnd;
            label.box = atRight ? moved(atEnd.box, 0, shift) : moved(atEnd.box, shift, 0);
            label.at = atRight ? Pixel{atEnd.at.x, atEnd.at.y + shift}
                               : Pixel{atEnd.at.x + shift, atEnd.at.y};
            candidates.push_back(std::move(label));
        }
        // Else along it, inside the frame, from its end back: beside a point
        // of the line, below right or above left of it.
        const std::vector<Pixel>& last = layout.curves[index].back();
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
                    candidates.push_back(makeText(TextRole::CurveLabel, legend,
                                                  {p.x + dx * t, p.y + dy * t}, anchor, t, bold));
                }
            }
        }
        const std::size_t alongCount = candidates.size();
        // Else, where the line leaves the frame at the right, at its end
        // again, further up or down, the nearest free place first. A label
        // more than a line off its end stands a little further right and is
        // tied to the end by a leader line. (Above the frame there is one
        // row of labels: a leader along it would lie on the frame's edge.)
        if (atRight) {
            const double reach = std::max(end.y - area.top, frame.bottom - end.y);
            for (double shift = (atEndCount / 2 + 1) * step; shift <= reach; shift += step) {
                for (const double signed_ : {shift, -shift}) {
                    PlacedText label = atEnd;
                    label.box = moved(atEnd.box, 0, signed_);
                    label.at = Pixel{atEnd.at.x, atEnd.at.y + signed_};
                    candidates.push_back(std::move(label));
                }
            }
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                PlacedText& label = candidates[k];
                if ((k >= atEndCount && k < alongCount) || std::abs(label.at.y - atEnd.at.y) < t) {
                    continue;  // beside the line itself, or near its end
                }
                label.box = moved(label.box, 0.8 * t, 0);
                label.at.x += 0.8 * t;
                const Pixel to{label.box.left - 0.15 * t, 0.5 * (label.box.top + label.box.bottom)};
                label.leader = std::pair{end, to};
            }
        } else {
            // Above the frame: a row higher, beside the title where it
            // leaves room, tied to the end by a leader that rises to it.
            for (std::size_t k = 0; k < atEndCount; ++k) {
                const double shift =
                    (k % 2 == 1 ? 1.0 : -1.0) * static_cast<double>((k + 1) / 2) * step;
                PlacedText label = atEnd;
                label.box = moved(atEnd.box, shift, -kLine * t);
                label.at = Pixel{atEnd.at.x + shift, atEnd.at.y - kLine * t};
                label.leader = std::pair{end, Pixel{label.at.x, label.box.bottom + 0.1 * t}};
                candidates.push_back(std::move(label));
            }
        }
        auto hasRoom = [&](const PlacedText& label, std::size_t k) {
            const bool along = k >= atEndCount && k < alongCount;
            if (!label.box.within(along ? frame : area) || (!along && label.box.overlaps(frame)) ||
                !clear(grown(label.box, 0.1 * t), taken)) {
                return false;
            }
            if (!label.leader) {
                return true;
            }
            // A leader crosses no text, no marker, no other leader, and
            // keeps a pixel off every other curve.
            // Plain names: a lambda below may not capture structured bindings.
            const Pixel from = label.leader->first;
            const Pixel to = label.leader->second;
            for (std::size_t j = 0; j < layout.curves.size(); ++j) {
                if (j != index && !layout.curves[j].empty() &&
                    distanceToCurve(from, to, layout.curves[j]) <= 1.0) {
                    return false;
                }
            }
            return std::none_of(taken.begin(), taken.end(),
                                [&](const Box& box) { return segmentMeetsBox(from, to, box); }) &&
                   std::none_of(leaders.begin(), leaders.end(), [&](const auto& other) {
                       return segmentsMeet(from, to, other.first, other.second);
                   });
        };
        // With a leader, the leader ties the label to its curve; else the
        // label must be nearest its own curve.
        auto isOwn = [&](const PlacedText& label) {
            return label.leader || nearestIsOwn(label.box, index);
        };
        bool labelled = false;
        auto accept = [&](PlacedText& label) {
            label.curve = i;
            label.italic = curve.kind == CurveKind::Set;
            if (label.leader) {
                leaders.push_back(*label.leader);
            }
            place(std::move(label));
            labelled = true;
        };
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            PlacedText& label = candidates[k];
            if (hasRoom(label, k) && isOwn(label)) {
                accept(label);
                break;
            }
        }
        if (!labelled && curve.kind != CurveKind::Family) {
            // The search's own curves stay: the first place with room, and
            // the family curves as near to it as its own give way.
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                PlacedText& label = candidates[k];
                if (!hasRoom(label, k)) {
                    continue;
                }
                const double own = distanceToCurve(label.box, layout.curves[index]);
                for (std::size_t j = 0; j < layout.curves.size(); ++j) {
                    if (j != index && !layout.curves[j].empty() &&
                        chart.curves[j].kind == CurveKind::Family &&
                        distanceToCurve(label.box, layout.curves[j]) <= own) {
                        layout.curves[j].clear();
                        ++layout.unlabelledCurves;
                    }
                }
                if (isOwn(label)) {
                    accept(label);
                    break;
                }
            }
        }
        if (!labelled && curve.kind == CurveKind::Family) {
            // A family curve that cannot be told by its label is not drawn.
            layout.curves[index].clear();
            ++layout.unlabelledCurves;
        }
    }

    // Kept points' labels, newest first, right of the point where free.
    for (std::size_t i = chart.markers.size(); i-- > 0;) {
        const Marker& marker = chart.markers[i];
        if (marker.label.empty()) {
            continue;
        }
        const Pixel at = layout.markers[i];
        const double r = layout.keptRadius + layout.unit;
        PlacedText label = makeText(TextRole::PointLabel, marker.label,
                                    {at.x + r + 0.3 * t, at.y + 0.35 * t}, Anchor::Start, t);
        if (label.box.within(frame) && clear(grown(label.box, 0.1 * t), taken)) {
            place(std::move(label));
        } else {
            ++layout.unlabelledPoints;  // an older one gives way to a newer
        }
    }

    // What could not be shown, in words: under the key where a line is
    // free, else in a corner of the frame.
    std::string leftOut;
    if (layout.unlabelledCurves > 0) {
        leftOut = std::to_string(layout.unlabelledCurves) +
                  (layout.unlabelledCurves == 1 ? " curva non disegnata" : " curve non disegnate");
    }
    if (layout.unlabelledPoints > 0) {
        leftOut +=
            (leftOut.empty() ? "" : "; ") + std::to_string(layout.unlabelledPoints) +
            (layout.unlabelledPoints == 1 ? " punto senza etichetta" : " punti senza etichetta");
    }
    if (!leftOut.empty()) {
        const double foot = frame.bottom - kGap * t - kDescent * t;
        const double head = frame.top + kGap * t + kAscent * t;
        for (const auto& [at, anchor] : {std::pair{Pixel{width / 2, keyBaseline}, Anchor::Middle},
                                         {Pixel{frame.left + kGap * t, foot}, Anchor::Start},
                                         {Pixel{frame.right - kGap * t, foot}, Anchor::End},
                                         {Pixel{frame.left + kGap * t, head}, Anchor::Start},
                                         {Pixel{frame.right - kGap * t, head}, Anchor::End}}) {
            PlacedText said = makeText(TextRole::Key, leftOut, at, anchor, t);
            if (said.box.within(at.y == keyBaseline ? area : frame) && clear(said.box, taken)) {
                place(std::move(said));
                break;
            }
        }
    }

    // Ticks: every grid line; the labels evenly, every one where all fit,
    // else every other one, every third, ..., always with both ends, so
    // that the axis's range is named and the gaps read as a scale.
    auto placeTicks = [&](const std::vector<Tick>& ticks, bool xAxis) {
        auto textOf = [&](const Tick& tick) {
            if (xAxis) {
                const double x = layout.toPixel({tick.probit, chart.lowest.y}).x;
                return makeText(TextRole::Tick, tick.label,
                                {x, frame.bottom + 0.25 * t + kAscent * t}, Anchor::Middle, t);
            }
            // The lowest stands on the frame's corner, clear of the x axis's.
            const double y = layout.toPixel({chart.lowest.x, tick.probit}).y;
            return makeText(
                TextRole::Tick, tick.label,
                {frame.left - kGap * t, std::min(y + 0.35 * t, frame.bottom - kDescent * t)},
                Anchor::End, t);
        };
        auto fits = [&](const PlacedText& text, const std::vector<Box>& chosen) {
            return text.box.within(area) && clear(grown(text.box, 0.15 * t), taken) &&
                   clear(grown(text.box, 0.15 * t), chosen);
        };
        const std::size_t count = ticks.size();
        if (count == 0) {
            return;
        }
        // An end whose label has no room at all (against another text) is
        // left out; the rest are spaced evenly from the ends.
        const bool firstFits = fits(textOf(ticks.front()), {});
        const bool lastFits = fits(textOf(ticks.back()), {});
        for (std::size_t stride = 1; stride < std::max<std::size_t>(count, 2); ++stride) {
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
            std::vector<PlacedText> texts;
            std::vector<Box> boxes;
            bool all = true;
            for (const std::size_t i : picked) {
                PlacedText text = textOf(ticks[i]);
                if (!fits(text, boxes)) {
                    all = false;
                    break;
                }
                boxes.push_back(text.box);
                texts.push_back(std::move(text));
            }
            if (all) {
                for (PlacedText& text : texts) {
                    place(std::move(text));
                }
                return;
            }
        }
        // Not even the ends together: each end that fits.
        std::vector<std::size_t> ends{0};
        if (count > 1) {
            ends.push_back(count - 1);
        }  // (each is placed only where it fits)
        for (const std::size_t i : ends) {
            PlacedText text = textOf(ticks[i]);
            if (fits(text, {})) {
                place(std::move(text));
            }
        }
    };
    for (const Tick& tick : chart.xTicks) {
        layout.xGrid.push_back(layout.toPixel({tick.probit, chart.lowest.y}).x);
    }
    for (const Tick& tick : chart.yTicks) {
        layout.yGrid.push_back(layout.toPixel({chart.lowest.x, tick.probit}).y);
    }
    placeTicks(chart.xTicks, true);
    placeTicks(chart.yTicks, false);
    return layout;
}

}  // namespace roccalc::chart
