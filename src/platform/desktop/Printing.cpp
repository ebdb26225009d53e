// Printing lines of text through QPrinter: default printer or a PDF file for tests
#include "platform/desktop/Printing.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kf::platform {
namespace {

QFont lineFont(const PrintedLine &line, const QFont &current)
{
    if (line.fontFamily.isEmpty())
        return current;
    QFont font(line.fontFamily);
    font.setPointSize(line.pointSize);
    font.setBold(false);
    return font;
}

} // namespace

VbError printOnDesktop(const PrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = qEnvironmentVariable("KEYFOLD_PRINT_TO");
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    } else {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull())
            return vbErrorFor(484);
        printer.setPrinterName(standard.printerName());
    }
    printer.setDocName(job.documentName);

    QPainter painter;
    if (!painter.begin(&printer))
        return vbErrorFor(482);
    // The report holds the passwords in clear: the PDF is for its owner only, like the data.
    if (!pdf.isEmpty())
        QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner);
    // Nothing of a failed job is sent: the printer drops it, a PDF file is removed.
    const auto discard = [&] {
        printer.abort();
        painter.end();
        if (!pdf.isEmpty())
            QFile::remove(pdf);
        return vbErrorFor(482);
    };

    const QRect area(QPoint(0, 0), printer.pageRect(QPrinter::DevicePixel).size().toSize());
    const QFont current = painter.font();
    std::vector<QFont> fonts;
    std::vector<int> heights;
    fonts.reserve(job.lines.size());
    heights.reserve(job.lines.size());
    for (const PrintedLine &line : job.lines) {
        fonts.push_back(lineFont(line, current));
        heights.push_back(QFontMetrics(fonts.back(), &printer).height());
    }
    const std::vector<LinePlace> places = placeLines(heights, area.height());

    painter.setClipRect(area);
    int page = 0;
    for (std::size_t i = 0; i < job.lines.size(); ++i) {
        if (places[i].page != page) {
            if (!printer.newPage())
                return discard();
            page = places[i].page;
        }
        painter.setFont(fonts[i]);
        const int baseline = places[i].top + QFontMetrics(fonts[i], &printer).ascent();
        painter.drawText(QPoint(0, baseline), job.lines[i].text);
    }
    if (!painter.end())
        return discard();
    return {};
}

} // namespace kf::platform
