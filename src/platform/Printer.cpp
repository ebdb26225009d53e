// The printer seam, its fallback (no printer), the breaking of wide lines and the placing of lines on pages
#include "platform/Printer.h"

#include "platform/Seam.h"

#include <algorithm>

namespace kf::platform {
namespace {

Seam<VbError(const PrintJob &)> &printer()
{
    static Seam<VbError(const PrintJob &)> seam([](const PrintJob &) { return vbErrorFor(484); });
    return seam;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// How many characters at the start of `rest` fit `width`; all of them when `rest` fits. Starts
// of `probe` characters, then twice as many each time, are measured until one does not fit; the
// length is then halved down between the last that fits and the first that does not. Only about as
// much of the rest is measured as fits, so a long line is broken in time in proportion to its length.
qsizetype fittingLength(QStringView rest, int width, const std::function<int(const QString &)> &widthOf,
                        qsizetype probe)
{
    const auto fitsWidth = [&](qsizetype length) { return widthOf(rest.left(length).toString()) <= width; };
    qsizetype fits = 0;
    qsizetype tooLong = probe;
    for (;; tooLong *= 2) {
        if (tooLong >= rest.size()) {
            tooLong = rest.size();
            if (fitsWidth(tooLong))
                return tooLong;
            break;
        }
        if (!fitsWidth(tooLong))
            break;
        fits = tooLong;
    }
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (fitsWidth(middle))
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

// Where the first printed piece of `rest` ends, when the first `fits` characters fit and one more
// does not.
qsizetype pieceEnd(QStringView rest, qsizetype fits)
{
    // The last blank after a word among the characters that fit and the first one that does not;
    // the piece takes the whole run of blanks.
    for (qsizetype i = fits; i > 0; --i) {
        if (isBlank(rest[i]) && !isBlank(rest[i - 1])) {
            while (i < rest.size() && isBlank(rest[i]))
                ++i;
            return i;
        }
    }
    qsizetype end = std::max<qsizetype>(fits, 1);
    if (rest[end - 1].isHighSurrogate() && end < rest.size() && rest[end].isLowSurrogate())
        end += end > 1 ? -1 : 1;
    return end;
}

} // namespace

QStringList breakLine(const QString &line, int width, const std::function<int(const QString &)> &widthOf)
{
    if (line.isEmpty())
        return {line};
    QStringList pieces;
    qsizetype probe = 256; // a usual line fits and is measured once
    for (qsizetype start = 0; start < line.size();) {
        const QStringView rest = QStringView(line).mid(start);
        const qsizetype fits = fittingLength(rest, width, widthOf, probe);
        const qsizetype end = fits == rest.size() ? fits : pieceEnd(rest, fits);
        pieces << line.mid(start, end);
        start += end;
        probe = std::max<qsizetype>(fits + 1, 16); // the next piece is likely about as long
    }
    return pieces;
}

VbError printJob(const PrintJob &job)
{
    return printer()(job);
}

PrintHandler setPrintHandler(PrintHandler handler)
{
    return printer().replace(std::move(handler));
}

std::vector<LinePlace> placeLines(const std::vector<int> &heights, int pageHeight)
{
    std::vector<LinePlace> places;
    places.reserve(heights.size());
    LinePlace next;
    for (const int height : heights) {
        if (next.top > 0 && next.top + height > pageHeight) {
            ++next.page;
            next.top = 0;
        }
        places.push_back(next);
        next.top += height;
    }
    return places;
}

} // namespace kf::platform
