/* The chart module's interface (roccalc_plot.so): plain C data, so that
 * the module needs no part of the calculator and the program passes no C++
 * object across. The program computes the chart; the module only paints it.
 * A change of any struct below is a new ROCCALC_PLOT_ABI. */
#ifndef ROCCALC_PLOT_ABI_H
#define ROCCALC_PLOT_ABI_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ROCCALC_PLOT_ABI 4
#define ROCCALC_PLOT_ENTRY "roccalc_plot_module"

typedef struct {
    double x;
    double y;
} RoccalcPlotPoint;

typedef struct {
    const RoccalcPlotPoint* points;
    size_t count;
} RoccalcPlotPolyline;

typedef struct {
    double probit;
    const char* label; /* UTF-8 */
} RoccalcPlotTick;

typedef struct {
    int kind; /* chart::CurveKind */
    double d;
    double pfa;
    const char* legend;
    const RoccalcPlotPolyline* pieces;
    size_t pieceCount;
} RoccalcPlotCurve;

typedef struct {
    int kind; /* chart::MarkerKind */
    RoccalcPlotPoint at;
    double pfa;
    double pd;
    const char* legend;
    double d;
    const char* label;
    const char* title;
    double opacity;
} RoccalcPlotMarker;

typedef struct {
    int view; /* chart::ChartView */
    double bandwidthTimesRc;
    const char* title;
    const char* xTitle;
    const char* yTitle;
    const char* description;
    RoccalcPlotPoint lowest;
    RoccalcPlotPoint highest;
    const RoccalcPlotTick* xTicks;
    size_t xTickCount;
    const RoccalcPlotTick* yTicks;
    size_t yTickCount;
    const RoccalcPlotCurve* curves;
    size_t curveCount;
    const RoccalcPlotMarker* markers;
    size_t markerCount;
    int hasThresholdLine;
    double thresholdLine;
    const char* thresholdLegend;
    const char* language; /* the catalogue's code of its words: "it", "en" */
} RoccalcPlotChart;

typedef enum { ROCCALC_PLOT_SVG = 1, ROCCALC_PLOT_PNG = 2 } RoccalcPlotFormat;

/* A session's report for its PDF: pieces in reading order, words as HTML
 * (no pictures) or a chart as an SVG document of its size in CSS pixels. */
typedef struct {
    const char* html; /* UTF-8; NULL for a chart */
    const char* svg;
    size_t svgSize;
    int width;
    int height;
} RoccalcReportPart;

typedef enum { ROCCALC_PAGE_A4 = 1, ROCCALC_PAGE_LETTER = 2 } RoccalcPageSize;

typedef struct {
    const char* title;      /* the PDF's title */
    const char* styleSheet; /* CSS for the words */
    const char* pageWords;  /* a page's foot, with {page} for its number */
    const RoccalcReportPart* parts;
    size_t partCount;
    RoccalcPageSize pageSize;
} RoccalcReport;

/* Receives the file's bytes, possibly in several calls; nonzero to go on. */
typedef int (*RoccalcPlotSink)(void* context, const char* bytes, size_t size);

typedef struct {
    unsigned abi;               /* ROCCALC_PLOT_ABI of the module */
    const char* programVersion; /* the version it was built with */
    /* A Qt Gui application on the offscreen platform (a QCoreApplication*),
     * given only the program's name. */
    void* (*makeApplication)(int* argc, char** argv);
    /* Paints the chart into a file of the format and size; 0 on success, or
     * nonzero with the reason in `error` (UTF-8, cut to errorSize). */
    int (*render)(const RoccalcPlotChart* chart, RoccalcPlotFormat format, int width, int height,
                  RoccalcPlotSink sink, void* context, char* error, size_t errorSize);
    /* Writes the report as a PDF (text as text, charts as vector); 0 on
     * success, or nonzero with the reason in `error`. */
    int (*renderReport)(const RoccalcReport* report, RoccalcPlotSink sink, void* context,
                        char* error, size_t errorSize);
} RoccalcPlotModule;

/* The module's only exported symbol. */
typedef const RoccalcPlotModule* (*RoccalcPlotEntry)(void);

#ifdef __cplusplus
}
#endif

#endif
