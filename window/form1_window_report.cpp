/*
 * Each path builds the report from a fresh session() snapshot and the window's locale, then hands
 * it to a writer or the printer; nothing is cached between calls. The two ask methods wrap a file
 * dialog or a print dialog titled in the window's language. An empty QString from a writer means
 * success, and any other string goes to showRefusal under the same title, which does not block the
 * window.
 */
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "window/catalogue_words.h"
#include "window/form1_window.h"
#include "window/report_files.h"

// The session's report from the window: the command line's document, saved
// as HTML or PDF or printed with the same page layout.
namespace roccalc::window {

// The kind is chosen by the name alone, ignoring case: "report.PDF" gives a PDF and "report.htm"
// gives HTML. Only the PDF writer is given the locale.
QString Form1Window::saveReport(const QString& path) const {
    const report::ReportDocument document = sessionReport(session(), locale_);
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? writeReportPdf(path, document, locale_)
               : writeReportHtml(path, document);
}

QString Form1Window::printReportOn(QPagedPaintDevice& device) const {
    return printReport(device, sessionReport(session(), locale_));
}

void Form1Window::askReport(bool pdf) {
    const QString title =
        words(pdf ? text::TextId::WindowReportPdf : text::TextId::WindowReportHtml, language_);
    const QString ending = pdf ? QStringLiteral("pdf") : QStringLiteral("html");
    QFileDialog dialog(this, title,
                       words(text::TextId::WindowReportFileName, language_) + u'.' + ending,
                       (pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("HTML (*.html)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ending);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString path = dialog.selectedFiles().constFirst();
    // The kind asked for, whatever the name typed ends in.
    if (pdf != path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        // For example, "notes.html" typed in PDF mode becomes "notes.html.pdf", and "a.pdf" typed
        // in HTML mode becomes "a.pdf.html", so saveReport's suffix test then picks the kind that
        // was asked for.
        path += u'.' + ending;
    }
    if (const QString problem = saveReport(path); !problem.isEmpty()) {
        showRefusal(title, problem);
    }
}

void Form1Window::askPrint() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so the dialog starts from these margins of 15 mm on each side.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(words(text::TextId::WindowReportPrint, language_));
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const QString problem = printReportOn(printer); !problem.isEmpty()) {
        showRefusal(words(text::TextId::WindowReportPrint, language_), problem);
    }
}

}  // namespace roccalc::window
