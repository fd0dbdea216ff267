#pragma once

#include <vector>

#include "chart/chart_data.h"
#include "chart/plot_abi.h"

namespace roccalc::chart {

// A ChartData seen through the module's plain C interface. It points into
// the ChartData it was made from, which must outlive it.
class PlotAbiChart {
  public:
    explicit PlotAbiChart(const ChartData& chart);
    PlotAbiChart(const PlotAbiChart&) = delete;
    PlotAbiChart& operator=(const PlotAbiChart&) = delete;

    const RoccalcPlotChart& get() const { return chart_; }

  private:
    std::vector<RoccalcPlotTick> xTicks_;
    std::vector<RoccalcPlotTick> yTicks_;
    std::vector<std::vector<RoccalcPlotPoint>> points_;     // per piece
    std::vector<std::vector<RoccalcPlotPolyline>> pieces_;  // per curve
    std::vector<RoccalcPlotCurve> curves_;
    std::vector<RoccalcPlotMarker> markers_;
    RoccalcPlotChart chart_{};
};

// The ChartData behind the plain C view, copied.
ChartData chartFromAbi(const RoccalcPlotChart& chart);

}  // namespace roccalc::chart
