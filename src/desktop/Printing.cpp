/*
 * Draws a print job's lines on a printer from the painter's origin down, in the job's font and
 * colour, starting a new page whenever the next line would not fit.
 */
#include "desktop/Printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace mirevo {

bool printLines(QPrinter& printer, const PrintJob& job, QString* error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("印刷を開始できませんでした。");
        return false;
    }
    QFont font(job.font, &printer);
    painter.setFont(font);
    painter.setPen(job.color);
    const QFontMetricsF metrics(font, &printer);
    const double lineHeight = metrics.lineSpacing();
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double bottom = page.height();
    double y = metrics.ascent();
    for (const QString& line : job.lines) {
        // y is the baseline of the next line, so a line fits while its descent stays above the
        // page bottom; each new page restarts one ascent down.
        if (y + metrics.descent() > bottom) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(QPointF(0, y), line);
        y += lineHeight;
    }
    painter.end();
    return true;
}

} // namespace mirevo
