/*
 * Splits a typed list of curve parameters at spaces, tabs and semicolons. Each entry then goes
 * either to the accepted values or to one of three lists that say why it was turned away.
 */
#include "chart/chart_data.h"

#include <algorithm>

#include "detection/calculator.h"
#include "text/number_reader.h"

namespace roccalc::chart {

CurveList parseCurveList(std::string_view text, ChartView view) {
    CurveList list;
    auto separates = [](char c) { return c == ' ' || c == '\t' || c == ';'; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (separates(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !separates(text[end])) {
            ++end;
        }
        const std::string entry(text.substr(i, end - i));
        i = end;
        // An entry is kept only if it reads in full as a number in (0, highest]. The ceiling
        // depends on the view: kHighestSetIndex for the ROC view, kFalseAlarmHighest otherwise.
        const double value = readNumber(entry);
        const double highest = view == ChartView::Roc ? kHighestSetIndex : kFalseAlarmHighest;
        if (!readsEntirely(entry) || !(value > 0.0 && value <= highest)) {
            list.rejected.push_back(entry);
        } else if (std::find(list.values.begin(), list.values.end(), value) != list.values.end()) {
            list.repeated.push_back(entry);
        } else if (list.values.size() == kMostCurves) {
            list.leftOut.push_back(entry);
        } else {
            list.values.push_back(value);
        }
    }
    return list;
}

}  // namespace roccalc::chart
