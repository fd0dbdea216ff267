// The chart module (roccalc_plot.so): paints the chart data it is handed.
// Its one exported symbol is roccalc_plot_module (chart/plot_abi.h); the
// rest is hidden, so nothing of the calculator is loaded twice.
#include <QGuiApplication>
#include <algorithm>
#include <cstring>

#include "chart/chart_export.h"
#include "chart/plot_abi.h"
#include "chart/plot_abi_data.h"
#include "chart/report_pdf.h"
#include "roccalc_version.h"

namespace {

// The caller owns the returned application; QGuiApplication keeps a reference to the count, so
// `*argc` must outlive it.
void* makeApplication(int* argc, char** argv) {
    // A chart needs no display: it draws offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(*argc, argv);
}

void copyError(const QString& reason, char* error, std::size_t errorSize) {
    if (error == nullptr || errorSize == 0) {
        return;
    }
    const QByteArray utf8 = reason.toUtf8();
    // Leaves room for the terminator: with errorSize 8 and a 20-byte message, 7 bytes are copied
    // and then '\0'.
    const std::size_t length = std::min(static_cast<std::size_t>(utf8.size()), errorSize - 1);
    std::memcpy(error, utf8.constData(), length);
    error[length] = '\0';
}

int render(const RoccalcPlotChart* chart, RoccalcPlotFormat format, int width, int height,
           RoccalcPlotSink sink, void* context, char* error, std::size_t errorSize) {
    using namespace roccalc::chart;
    // Returns 0 on success and 1 on any failure; width and height are passed on unchecked.
    if (chart == nullptr || sink == nullptr ||
        (format != ROCCALC_PLOT_SVG && format != ROCCALC_PLOT_PNG)) {
        copyError(QStringLiteral("bad request to the chart module"), error, errorSize);
        return 1;
    }
    // The C view is first copied into an owned ChartData, so rendering does not read the caller's
    // arrays while it works.
    const ChartFile file = renderChartFile(
        chartFromAbi(*chart), format == ROCCALC_PLOT_SVG ? ChartFormat::Svg : ChartFormat::Png,
        QSize(width, height));
    if (!file.error.isEmpty()) {
        copyError(file.error, error, errorSize);
        return 1;
    }
    // A sink that returns 0 refuses the bytes, and that is reported as a failure.
    if (sink(context, file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())) == 0) {
        copyError(QStringLiteral("the program refused the bytes"), error, errorSize);
        return 1;
    }
    return 0;
}

int renderReport(const RoccalcReport* report, RoccalcPlotSink sink, void* context, char* error,
                 std::size_t errorSize) {
    using namespace roccalc::chart;
    if (report == nullptr || sink == nullptr ||
        (report->parts == nullptr && report->partCount > 0)) {
        copyError(QStringLiteral("bad request to the chart module"), error, errorSize);
        return 1;
    }
    PagedReport paged;
    paged.styleSheet = QString::fromUtf8(report->styleSheet);
    paged.pageWords = QString::fromUtf8(report->pageWords);
    for (std::size_t i = 0; i < report->partCount; ++i) {
        const RoccalcReportPart& part = report->parts[i];
        // A null html becomes an empty string, which the page drawing treats as a chart; a null
        // svg becomes empty bytes.
        paged.parts.push_back({part.html != nullptr ? QString::fromUtf8(part.html) : QString(),
                               part.svg != nullptr
                                   ? QByteArray(part.svg, static_cast<qsizetype>(part.svgSize))
                                   : QByteArray(),
                               QSizeF(part.width, part.height)});
    }
    // Any page size other than letter is drawn as A4.
    const ReportPdf pdf =
        reportPdf(paged, QString::fromUtf8(report->title),
                  report->pageSize == ROCCALC_PAGE_LETTER ? QPageSize::Letter : QPageSize::A4);
    if (!pdf.error.isEmpty()) {
        copyError(pdf.error, error, errorSize);
        return 1;
    }
    if (sink(context, pdf.bytes.constData(), static_cast<std::size_t>(pdf.bytes.size())) == 0) {
        copyError(QStringLiteral("the program refused the bytes"), error, errorSize);
        return 1;
    }
    return 0;
}

// A constant with static storage, so the pointer handed out stays valid as long as the module is
// loaded.
constexpr RoccalcPlotModule kModule{ROCCALC_PLOT_ABI, ROCCALC_VERSION, makeApplication, render,
                                    renderReport};

}  // namespace

// C linkage and default visibility keep the name unmangled and exported, so dlsym can find it.
extern "C" __attribute__((visibility("default"))) const RoccalcPlotModule* roccalc_plot_module() {
    return &kModule;
}
