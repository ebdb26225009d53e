// Printing lines of text through QPrinter: default printer or a PDF file for tests
#include "platform/desktop/Printing.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// An empty file readable and writable by its owner only; an existing one is emptied and made so.
// A link is not followed.
bool createPrivateFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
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
    // The report holds the passwords in clear: the PDF is made for its owner only before anything
    // is written into it (the writer truncates the file and keeps its mode).
    if (!pdf.isEmpty() && !createPrivateFile(pdf))
        return vbErrorFor(482);
    if (!painter.begin(&printer))
        return vbErrorFor(482);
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
    // Every printed line: a job's line, or a piece of one too wide for the page.
    struct Printed
    {
        QString text;
        QFont font;
        int ascent;
    };
    std::vector<Printed> printed;
    std::vector<int> heights;
    for (const PrintedLine &line : job.lines) {
        const QFont font = lineFont(line, current);
        const QFontMetrics metrics(font, &printer);
        const auto widthOf = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
        for (const QString &piece : breakLine(line.text, area.width(), widthOf)) {
            printed.push_back({piece, font, metrics.ascent()});
            heights.push_back(metrics.height());
        }
    }
    const std::vector<LinePlace> places = placeLines(heights, area.height());

    painter.setClipRect(area);
    int page = 0;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (places[i].page != page) {
            if (!printer.newPage())
                return discard();
            page = places[i].page;
        }
        painter.setFont(printed[i].font);
        painter.drawText(QPoint(0, places[i].top + printed[i].ascent), printed[i].text);
    }
    if (!painter.end())
        return discard();
    return {};
}

} // namespace kf::platform
