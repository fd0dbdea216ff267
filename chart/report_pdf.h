#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include "chart/report_pages.h"

namespace roccalc::chart {

// The report as the bytes of a PDF file on pages of `size` with 15 mm
// margins, titled `title`, or the reason why it could not be made.
struct ReportPdf {
    QByteArray bytes;
    QString error;  // empty on success
};
ReportPdf reportPdf(const PagedReport& report, const QString& title, QPageSize::PageSizeId size);

}  // namespace roccalc::chart
