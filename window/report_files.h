#pragma once

#include <QLocale>
#include <QString>

#include "report/report_parts.h"
#include "saved/saved_session.h"

class QPagedPaintDevice;

namespace roccalc::window {

// The window's report of its session: the document the command line's
// report writes, in the session's language and the locale's decimal point,
// dated today.
report::ReportDocument sessionReport(const saved::SavedSession& session, const QLocale& locale);

// Written as a complete new file (the old one kept on failure), or drawn on
// a printer's pages; empty on success, else the reason.
QString writeReportHtml(const QString& path, const report::ReportDocument& document);
// On A4, or on Letter where the locale measures in inches.
QString writeReportPdf(const QString& path, const report::ReportDocument& document,
                       const QLocale& locale);
QString printReport(QPagedPaintDevice& device, const report::ReportDocument& document);

}  // namespace roccalc::window
