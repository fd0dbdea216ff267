#include "chart/curve_labels.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "chart/coinciding_curves.h"
#include "chart/curve_label_places.h"
#include "chart/layout_geometry.h"

namespace roccalc::chart {
namespace {

// The curves to label, in the order they choose their places.
std::vector<int> labelOrder(const ChartData& chart, const ChartLayout& layout) {
    std::vector<int> order;
    for (const CurveKind kind : {CurveKind::Found, CurveKind::Set, CurveKind::Family}) {
        for (std::size_t i = 0; i < chart.curves.size(); ++i) {
            if (chart.curves[i].kind == kind && !layout.curves[i].empty()) {
                order.push_back(static_cast<int>(i));
            }
        }
    }
    return order;
}

// Labels the curves one by one, each against the texts, markers and
// leaders placed before it.
class CurveLabeller {
  public:
    CurveLabeller(const ChartData& chart, LayoutDraft& draft, std::vector<std::string> legends,
                  std::vector<bool> keyed)
        : chart_(chart),
          draft_(draft),
          layout_(draft.layout),
          legends_(std::move(legends)),
          keyed_(std::move(keyed)),
          hidden_(layout_.curves.size(), false) {}

    void label(std::size_t index);
    std::vector<CurveName> unlabelled() const;

  private:
    bool hasRoom(const LabelPlaces& places, std::size_t k, std::size_t index) const;
    bool leaderIsClear(Pixel from, Pixel to, std::size_t index) const;
    bool nearestIsOwn(const Box& box, std::size_t own) const;
    // With a leader, the leader ties the label to its curve; else the
    // label must be nearest its own curve.
    bool isOwn(const PlacedText& label, std::size_t index) const {
        return label.leader || nearestIsOwn(label.box, index);
    }
    bool shown(std::size_t j) const { return !layout_.curves[j].empty() && !hidden_[j]; }
    // Whether a label of `own` must stand nearer its curve than curve j:
    // a family label, of every curve drawn; a label of the search's own
    // curve, of those not named in the key (they gave way to it).
    bool competes(std::size_t j, std::size_t own) const {
        return j != own && shown(j) && !(keyed_[j] && chart_.curves[own].kind != CurveKind::Family);
    }
    bool labelAtFirstOwnPlace(LabelPlaces& places, std::size_t index);
    bool labelAsFamilyGivesWay(LabelPlaces& places, std::size_t index);
    void accept(PlacedText& label, std::size_t index);
    // Out of the way of the labels after it; the next layout names it in
    // the key. Still drawn.
    void leaveOut(std::size_t index) {
        hidden_[index] = true;
        unlabelled_.push_back(index);
    }

    const ChartData& chart_;
    LayoutDraft& draft_;
    ChartLayout& layout_;
    std::vector<std::string> legends_;
    std::vector<bool> keyed_;   // per curve
    std::vector<bool> hidden_;  // per curve: left out of the labelling
    std::vector<std::pair<Pixel, Pixel>> leaders_;
    std::vector<std::size_t> unlabelled_;
};

void CurveLabeller::label(std::size_t index) {
    if (!shown(index) || keyed_[index]) {
        return;  // drawn with another, left out, or named in the key
    }
    const Curve& curve = chart_.curves[index];
    const Box area{0, 0, layout_.width, layout_.height};
    LabelPlaces places =
        labelPlaces(layout_.curves[index], legends_[index], curve.kind == CurveKind::Found,
                    layout_.frame, area, layout_.textPixels);
    if (labelAtFirstOwnPlace(places, index)) {
        return;
    }
    if (curve.kind == CurveKind::Family) {
        leaveOut(index);  // a family curve that cannot be told by its label
        return;
    }
    // The search's own curves stay: the first place with room, and the
    // family curves as near to it as its own give way.
    if (!labelAsFamilyGivesWay(places, index)) {
        unlabelled_.push_back(index);  // drawn all the same
    }
}

std::vector<CurveName> CurveLabeller::unlabelled() const {
    std::vector<CurveName> names;
    for (const std::size_t i : unlabelled_) {
        names.push_back({static_cast<int>(i), legends_[i]});
    }
    return names;
}

bool CurveLabeller::hasRoom(const LabelPlaces& places, std::size_t k, std::size_t index) const {
    const PlacedText& label = places.labels[k];
    const bool along = places.along(k);
    const Box area{0, 0, layout_.width, layout_.height};
    const Box& frame = layout_.frame;
    if (!label.box.within(along ? frame : area) || (!along && label.box.overlaps(frame)) ||
        !overlapsNone(grown(label.box, 0.1 * layout_.textPixels), draft_.taken)) {
        return false;
    }
    return !label.leader || leaderIsClear(label.leader->first, label.leader->second, index);
}

// A leader crosses no text, no marker, no other leader, and keeps a pixel
// off every other curve.
bool CurveLabeller::leaderIsClear(Pixel from, Pixel to, std::size_t index) const {
    for (std::size_t j = 0; j < layout_.curves.size(); ++j) {
        if (j != index && shown(j) && distanceToCurve(from, to, layout_.curves[j]) <= 1.0) {
            return false;
        }
    }
    return std::none_of(draft_.taken.begin(), draft_.taken.end(),
                        [&](const Box& box) { return segmentMeetsBox(from, to, box); }) &&
           std::none_of(leaders_.begin(), leaders_.end(), [&](const auto& other) {
               return segmentsMeet(from, to, other.first, other.second);
           });
}

// A label is its curve's when no other drawn curve is as near to it.
bool CurveLabeller::nearestIsOwn(const Box& box, std::size_t own) const {
    const double mine = distanceToCurve(box, layout_.curves[own]);
    for (std::size_t j = 0; j < layout_.curves.size(); ++j) {
        if (competes(j, own) && distanceToCurve(box, layout_.curves[j]) <= mine) {
            return false;
        }
    }
    return true;
}

bool CurveLabeller::labelAtFirstOwnPlace(LabelPlaces& places, std::size_t index) {
    for (std::size_t k = 0; k < places.labels.size(); ++k) {
        if (hasRoom(places, k, index) && isOwn(places.labels[k], index)) {
            accept(places.labels[k], index);
            return true;
        }
    }
    return false;
}

bool CurveLabeller::labelAsFamilyGivesWay(LabelPlaces& places, std::size_t index) {
    for (std::size_t k = 0; k < places.labels.size(); ++k) {
        PlacedText& label = places.labels[k];
        if (!hasRoom(places, k, index)) {
            continue;
        }
        const double own = distanceToCurve(label.box, layout_.curves[index]);
        for (std::size_t j = 0; j < layout_.curves.size(); ++j) {
            if (competes(j, index) && chart_.curves[j].kind == CurveKind::Family &&
                distanceToCurve(label.box, layout_.curves[j]) <= own) {
                leaveOut(j);
            }
        }
        if (isOwn(label, index)) {
            accept(label, index);
            return true;
        }
    }
    return false;
}

void CurveLabeller::accept(PlacedText& label, std::size_t index) {
    label.curve = static_cast<int>(index);
    label.italic = chart_.curves[index].kind == CurveKind::Set;
    if (label.leader) {
        leaders_.push_back(*label.leader);
    }
    draft_.place(std::move(label));
}

}  // namespace

std::vector<std::vector<std::vector<Pixel>>> curvesInPixels(const ChartData& chart,
                                                            const ChartLayout& layout) {
    std::vector<std::vector<std::vector<Pixel>>> curves;
    for (const Curve& curve : chart.curves) {
        std::vector<std::vector<Pixel>>& pieces = curves.emplace_back();
        for (const std::vector<Point>& piece : curve.pieces) {
            std::vector<Pixel>& pixels = pieces.emplace_back();
            for (const Point point : piece) {
                pixels.push_back(layout.toPixel(point));
            }
        }
    }
    return curves;
}

CurveLabelling labelCurves(const ChartData& chart, const std::vector<int>& keyed,
                           LayoutDraft& draft) {
    const std::vector<int> order = labelOrder(chart, draft.layout);
    std::vector<std::string> legends = joinCoincidingCurves(chart, order, draft.layout.curves);
    CurveLabelling labelling;
    for (const int i : order) {
        if (!draft.layout.curves[static_cast<std::size_t>(i)].empty()) {
            labelling.drawn.push_back({i, legends[static_cast<std::size_t>(i)]});
        }
    }
    std::vector<bool> isKeyed(chart.curves.size(), false);
    for (const int i : keyed) {
        isKeyed[static_cast<std::size_t>(i)] = true;
    }
    CurveLabeller labeller(chart, draft, std::move(legends), std::move(isKeyed));
    for (const int i : order) {
        labeller.label(static_cast<std::size_t>(i));
    }
    labelling.unlabelled = labeller.unlabelled();
    return labelling;
}

}  // namespace roccalc::chart
