#pragma once

#include <string>

#include "chart/chart_data.h"
#include "chart/plot_abi.h"
#include "report/report_parts.h"

class QCoreApplication;

namespace roccalc::cli {

// The chart writer lives in a module of its own (roccalc_plot.so, on Qt Gui
// and Qt Svg), loaded only for --plot, so that every other run of
// roccalc-cli loads Qt Core alone. The program computes the chart's data;
// the module paints it (chart/plot_abi.h).
class PlotModule {
  public:
    // Loads the module from beside the program (the build tree) or from the
    // installed library folder; not loaded (and error() says why, for each
    // place tried) when neither holds a module of this version.
    static PlotModule load();

    bool loaded() const { return module_ != nullptr; }
    const std::string& error() const { return error_; }

    // A Gui application on the offscreen platform.
    QCoreApplication* makeApplication(int& argc, char** argv) const;

    // The chart file's bytes, or false with the reason in `error`.
    bool render(const chart::ChartData& chart, RoccalcPlotFormat format, int width, int height,
                std::string& bytes, std::string& error) const;

    // A session's report as the bytes of a PDF file on pages of `size`,
    // the words with `styleSheet`; or false with the reason in `error`.
    bool renderReport(const report::ReportDocument& document, const std::string& styleSheet,
                      RoccalcPageSize size, std::string& bytes, std::string& error) const;

  private:
    const RoccalcPlotModule* module_ = nullptr;
    std::string error_;
};

// The format a file name's ending asks for (SVG for an existing device or
// pipe, whatever its name); 0 for neither .svg nor .png.
int plotFormatOf(const std::string& path);

}  // namespace roccalc::cli
