#pragma once

#include <functional>
#include <string>

#include "chart/chart_data.h"

// Pieces that the views of the chart share; not for the painters.
namespace roccalc::chart {

// The p(D) axis's ticks, in percent, in both views.
inline constexpr double kDetectionTicks[] = {1, 2, 5, 10, 20, 30, 50, 70, 80, 90, 95, 98, 99, 99.9};

std::string withoutBlanks(std::string text);
bool inside(Point p, Point lowest, Point highest);

// A result's caption without its blanks where it shows a result; empty
// where it does not.
std::string captionShown(const Calculator& calculator, const Form1& form, ResultLabel label);
bool finitePoint(Point p);
// The kept points' name in the key: the options' own, else the catalogue's.
std::string keptLegend(const ChartOptions& options);

// The kept points as markers where `place` puts them, each labelled with
// its d, older ones lighter when the options say so.
void addKeptPoints(ChartData& chart, const ChartOptions& options, const std::string& separator,
                   const std::function<Point(const KeptPoint&)>& place);

// The p(D)-S/N view (signal_to_noise_chart.cpp).
ChartData buildSignalToNoiseChart(const Calculator& calculator, const Form1& form,
                                  const ChartOptions& options);

}  // namespace roccalc::chart
