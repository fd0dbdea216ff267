#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;

namespace roccalc::chart {

// One piece of a report in reading order: words (HTML without pictures)
// or a chart (an SVG document and its size in CSS pixels, 1/96 inch).
struct PagedPart {
    QString html;  // empty for a chart
    QByteArray svg;
    QSizeF chartSize;
};

struct PagedReport {
    QString styleSheet;  // for the words: the subset of CSS QTextDocument reads
    QString pageWords;   // a page's foot, with {page} for its number
    QList<PagedPart> parts;
};

// Draws the report on the device's pages from its current page on: a
// QPdfWriter (a PDF file), or a QPrinter (a printer, or a PDF the print
// dialog asks for). Words stay text (selectable in a PDF), charts vector
// pictures, a chart or a block of words that does not fit what is left of
// a page goes to the next (a block taller than a page runs over), and
// each page is numbered at its foot. The device's page size and margins
// are the caller's. Empty on success, else why nothing (or not all) was
// drawn.
QString drawReportPages(QPagedPaintDevice& device, const PagedReport& report);

}  // namespace roccalc::chart
