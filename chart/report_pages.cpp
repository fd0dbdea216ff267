/*
 * Paints a PagedReport onto a paged device in reading order. PageCursor holds the shared state:
 * the y position in CSS pixels, the page number and the foot's place. drawWords and drawChart ask
 * it for room, draw at its y, then advance it. drawReportPages sets the foot font before making
 * the cursor, because the cursor measures the foot with the painter's font. It stops at the first
 * problem and draws the last page's foot in any case.
 */
#include "chart/report_pages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <algorithm>

namespace roccalc::chart {
namespace {

// The page in CSS pixels, as the words are laid out; the painter scales
// them onto the device's own resolution.
class PageCursor {
  public:
    PageCursor(QPagedPaintDevice& device, QPainter& painter, const QString& pageWords)
        : device_(device), painter_(painter), pageWords_(pageWords) {
        // A 1200 dpi device gives a scale of 12.5, and 96 dpi gives 1; after painter.scale every
        // coordinate is in CSS pixels.
        scale_ = device.logicalDpiY() / 96.0;
        width_ = device.width() / scale_;
        // The foot's line (its font sized in CSS pixels too), and a little
        // room above it.
        const double foot = QFontMetricsF(painter.font()).height() + 8;
        bottom_ = device.height() / scale_ - foot;
        painter.scale(scale_, scale_);
    }

    double width() const { return width_; }
    double y() const { return y_; }
    double room() const { return bottom_ - y_; }
    // Goes on with the next page when `height` does not fit this one
    // (unless nothing is on it yet).
    bool makeRoom(double height) { return height <= room() || y_ == 0 || nextPage(); }
    bool nextPage() {
        // The foot goes on the page being left; false means the device refused the new page.
        drawFoot();
        y_ = 0;
        ++page_;
        return device_.newPage();
    }
    void advance(double height) { y_ += height; }
    void drawFoot() {
        const QString foot =
            QString(pageWords_).replace(QStringLiteral("{page}"), QString::number(page_));
        // The foot's box runs from 4 px below bottom_ to the page's end, and the text sits at its
        // bottom.
        const QRectF line(0, bottom_ + 4, width_, device_.height() / scale_ - bottom_ - 4);
        painter_.drawText(line, Qt::AlignHCenter | Qt::AlignBottom, foot);
    }

  private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    QString pageWords_;
    double scale_ = 1;
    double width_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    int page_ = 1;
};

bool drawWords(PageCursor& cursor, QPainter& painter, const PagedPart& part,
               const QString& styleSheet) {
    QTextDocument document;
    document.setUseDesignMetrics(true);  // the glyphs' own widths, not a screen's
    document.setDocumentMargin(0);
    document.setDefaultStyleSheet(styleSheet);
    document.setHtml(part.html);
    document.setTextWidth(cursor.width());
    const double height = document.size().height();
    // The whole block is measured first, so it moves to a fresh page when it does not fit the
    // space left.
    if (!cursor.makeRoom(height)) {
        return false;
    }
    // A block taller than the room left runs over onto the next pages.
    for (double shown = 0;;) {
        const double room = cursor.room();
        painter.save();
        // Shifts the document so that its y of `shown` lands at the cursor; the clip rectangle
        // keeps the drawing within the room.
        painter.translate(0, cursor.y() - shown);
        document.drawContents(&painter, QRectF(0, shown, cursor.width(), room));
        painter.restore();
        if (height - shown <= room) {
            cursor.advance(height - shown);
            return true;
        }
        shown += room;
        if (!cursor.nextPage()) {
            return false;
        }
    }
}

QString drawChart(PageCursor& cursor, QPainter& painter, const PagedPart& part) {
    QSvgRenderer renderer(part.svg);
    if (!renderer.isValid()) {
        return QStringLiteral("a chart of the report is no valid SVG");
    }
    QSizeF size = part.chartSize;
    if (size.width() > cursor.width()) {
        // Scaled down uniformly to the width: 800×400 in a width of 600 becomes 600×300. Narrower
        // charts keep their size.
        size *= cursor.width() / size.width();
    }
    // Half the gap goes above the chart and half below it.
    const double gap = 6;
    if (!cursor.makeRoom(size.height() + gap)) {
        return QStringLiteral("the device refused a new page");
    }
    renderer.render(&painter, QRectF((cursor.width() - size.width()) / 2, cursor.y() + gap / 2,
                                     size.width(), size.height()));
    cursor.advance(size.height() + gap);
    return {};
}

}  // namespace

QString drawReportPages(QPagedPaintDevice& device, const PagedReport& report) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return QStringLiteral("the pages cannot be painted on");
    }
    // Must come before the cursor, which measures the foot with this font.
    QFont foot(QStringLiteral("Liberation Sans"));
    foot.setPixelSize(11);
    painter.setFont(foot);
    PageCursor cursor(device, painter, report.pageWords);
    QString problem;
    for (const PagedPart& part : report.parts) {
        // Empty html marks a chart part.
        if (part.html.isEmpty()) {
            problem = drawChart(cursor, painter, part);
        } else if (!drawWords(cursor, painter, part, report.styleSheet)) {
            problem = QStringLiteral("the device refused a new page");
        }
        if (!problem.isEmpty()) {
            break;
        }
    }
    // The last page's foot is drawn even after a failure stopped the loop.
    cursor.drawFoot();
    // A failed end is reported only when no earlier problem is already being returned.
    if (!painter.end() && problem.isEmpty()) {
        problem = QStringLiteral("the pages could not be finished");
    }
    return problem;
}

}  // namespace roccalc::chart
