/*
 * Turns a saved session into a report and delivers it as an HTML file, a PDF file or printed
 * pages. sessionReport answers the session and dates the document today. The PDF and print paths
 * both go through paged, which keeps each part's HTML, or for a chart its SVG, together with the
 * part's size. Files are written by writeOutputFile, and its problem text becomes the returned
 * string, which is empty on success.
 */
#include "window/report_files.h"

#include <QDate>
#include <QFile>

#include "chart/report_pages.h"
#include "chart/report_pdf.h"
#include "files/output_file.h"
#include "report/html_page.h"
#include "report/session_answers.h"

namespace roccalc::window {
namespace {

QString writeWhole(const QString& path, const std::string& bytes) {
    const std::string problem =
        files::writeOutputFile(QFile::encodeName(path).toStdString(), bytes);
    // The problem text is read in the local 8-bit encoding, the same one encodeName used for the
    // path.
    return QString::fromLocal8Bit(problem.data(), static_cast<qsizetype>(problem.size()));
}

// The same pieces the HTML page shows, for the paged layout.
chart::PagedReport paged(const report::ReportDocument& document) {
    chart::PagedReport pages;
    pages.styleSheet = QString::fromUtf8(report::reportStyle());
    pages.pageWords = QString::fromStdString(document.pageWords);
    for (const report::ReportPart& part : document.parts) {
        // A chart part carries only its SVG, and any other part carries only its HTML; the unused
        // field stays empty.
        const bool chart = part.kind == report::ReportPart::Kind::Chart;
        pages.parts.push_back({chart ? QString() : QString::fromStdString(part.html),
                               chart ? QByteArray::fromStdString(part.svg) : QByteArray(),
                               QSizeF(part.width, part.height)});
    }
    return pages;
}

}  // namespace

report::ReportDocument sessionReport(const saved::SavedSession& session, const QLocale& locale) {
    const report::SessionAnswers answers =
        report::answerSession(session, session.language, locale.decimalPoint().toStdString());
    return report::reportDocument(session, answers,
                                  QDate::currentDate().toString(Qt::ISODate).toStdString());
}

QString writeReportHtml(const QString& path, const report::ReportDocument& document) {
    return writeWhole(path, report::htmlPage(document));
}

QString writeReportPdf(const QString& path, const report::ReportDocument& document,
                       const QLocale& locale) {
    // Only the US imperial system gets Letter; every other locale, the UK imperial one included,
    // gets A4.
    const QPageSize::PageSizeId size =
        locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
    const chart::ReportPdf pdf =
        chart::reportPdf(paged(document), QString::fromStdString(document.title), size);
    // A failed PDF build writes nothing, so any file already at the path is left as it was.
    if (!pdf.error.isEmpty()) {
        return pdf.error;
    }
    return writeWhole(path, pdf.bytes.toStdString());
}

QString printReport(QPagedPaintDevice& device, const report::ReportDocument& document) {
    return chart::drawReportPages(device, paged(document));
}

}  // namespace roccalc::window
