#include "detection/threshold_search.h"

#include <iterator>

namespace roccalc {
namespace {

struct GridPoint {
    double q;
    double pfaCalc;
};

// kThresholdTable, made at build time (threshold_table_generator):
// immutable, so the search is safe to call from several threads. The last
// row is the first q past the limit.
#include "threshold_table.inc"
constexpr std::size_t kGridPoints = std::size(kThresholdTable) - 1;

}  // namespace

ThresholdSearchResult searchThresholdLiteral(double v, ErfSumFunction erf) {
    double q = 0.0;
    double pfaCalc = 0.0;
    while (q <= kThresholdLimit) {
        pfaCalc = falseAlarmPercent(q, erf);
        if (pfaCalc < v) {
            break;
        }
        q = kThresholdStep + q;
    }
    return {q, pfaCalc};
}

ThresholdSearchResult searchThresholdFast(double v) {
    // The first point whose p(FA) is below v; the table falls, so every
    // point before it is not below v. The bisection takes no branch on the
    // data: a batch's p(FA)s come in any order, and a mispredicted branch a
    // step costs more than the step.
    const GridPoint* base = kThresholdTable;
    for (std::size_t count = kGridPoints; count > 1; count -= count / 2) {
        const GridPoint* middle = base + count / 2;
        base = !(middle->pfaCalc < v) ? middle : base;
    }
    const GridPoint* stop = base + (!(base->pfaCalc < v) ? 1 : 0);
    if (stop == kThresholdTable + kGridPoints) {
        return {kThresholdTable[kGridPoints].q,
                kThresholdTable[kGridPoints - 1].pfaCalc};  // ran out
    }
    return {stop->q, stop->pfaCalc};
}

}  // namespace roccalc
