/*
 * Writes the report as a PDF into memory: a QPdfWriter over a QBuffer on pdf.bytes, in portrait
 * with 15 mm margins. Any error comes from drawReportPages, or from the writer leaving the buffer
 * empty.
 */
#include "chart/report_pdf.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPdfWriter>

#include "roccalc_version.h"

namespace roccalc::chart {

ReportPdf reportPdf(const PagedReport& report, const QString& title, QPageSize::PageSizeId size) {
    ReportPdf pdf;
    QBuffer buffer(&pdf.bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        pdf.error = QStringLiteral("no memory for the PDF");
        return pdf;
    }
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("roccalc " ROCCALC_VERSION));
        writer.setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.error = drawReportPages(writer, report);
    }
    // An empty buffer with no reported error still counts as a failure.
    if (pdf.error.isEmpty() && pdf.bytes.isEmpty()) {
        pdf.error = QStringLiteral("the PDF writer wrote nothing");
    }
    return pdf;
}

}  // namespace roccalc::chart
