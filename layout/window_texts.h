#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/catalogue.h"

namespace roccalc::layout {

// The window's own words beside the form's (whose texts are in
// form_layout.h), gathered so that the page says the same; their words in
// each language are the catalogue's.
using text::TextId;

// The chart's views, as its tabs name them.
inline constexpr TextId kChartRocView = TextId::ChartViewRoc;
inline constexpr TextId kChartSignalToNoiseView = TextId::ChartViewSnr;
inline constexpr TextId kChartDesignView = TextId::ChartViewDesign;
// The design tab's choices (its boxes are in forms/design_form.h).
inline constexpr TextId kDesignModel = TextId::DesignInputModel;
inline constexpr TextId kDesignAllModels = TextId::DesignAllModels;
inline constexpr TextId kDesignHint = TextId::DesignHint;
inline constexpr TextId kDesignEitherBox = TextId::DesignEitherBox;
// The curve box under the chart, per view, and its accessible name.
inline constexpr TextId kCurvesOfIndex = TextId::CurvesOfIndex;
inline constexpr TextId kCurvesOfFalseAlarm = TextId::CurvesOfPfa;
inline constexpr TextId kCurvesBoxName = TextId::CurvesBox;
// The chart's menu.
inline constexpr TextId kCopyImage = TextId::MenuCopyImage;
inline constexpr TextId kSaveImage = TextId::MenuSaveImage;    // "…" after it in a menu
inline constexpr TextId kExportData = TextId::MenuExportData;  // likewise
inline constexpr TextId kClearPoints = TextId::MenuClearPoints;
// The button that opens the chart's menu (the page's and the window's).
inline constexpr TextId kChartMenu = TextId::MenuChartMenu;
// The window's button (and Ctrl+G) that gives the chart the whole window,
// and the same again to put it back beside the form.
inline constexpr TextId kChartInFront = TextId::MenuChartInFront;
inline constexpr TextId kChartBesideForm = TextId::MenuChartBesideForm;
inline constexpr TextId kImageNameEnding = TextId::MenuImageNameEnding;  // {name}
// A result's menu.
inline constexpr TextId kCopy = TextId::MenuCopy;
// The design's table of every model: its copy as tab-separated lines.
inline constexpr TextId kCopyTable = TextId::MenuCopyTable;
inline constexpr TextId kCopyExactValue = TextId::MenuCopyExact;
// The chart's tooltip where no d >= 0 reaches (below the diagonal).
inline constexpr TextId kNoIndex = TextId::TooltipNoIndex;

// What the curve box left out, beside it: "non validi: a, b; ripetuti: 2;
// oltre 12: 7", each list naming its first `named` entries and counting
// the rest ("… e altri 59995"). Empty when nothing was left out.
std::string curvesLeftOut(const std::vector<std::string>& rejected,
                          const std::vector<std::string>& repeated,
                          const std::vector<std::string>& beyond, std::size_t mostCurves,
                          std::size_t named, text::Language language);

}  // namespace roccalc::layout
