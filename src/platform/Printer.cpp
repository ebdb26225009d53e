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

// How many characters at the start of `text` fit `width`; `text` as a whole does not.
qsizetype fittingLength(const QString &text, int width, const std::function<int(const QString &)> &widthOf)
{
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (widthOf(text.left(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

// Where the first printed piece of `rest` ends, when `rest` as a whole is too wide.
qsizetype pieceEnd(const QString &rest, int width, const std::function<int(const QString &)> &widthOf)
{
    const qsizetype fits = fittingLength(rest, width, widthOf);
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
    QStringList pieces;
    qsizetype start = 0;
    do {
        const QString rest = line.mid(start);
        if (rest.isEmpty() || widthOf(rest) <= width) {
            pieces << rest;
            break;
        }
        const qsizetype end = pieceEnd(rest, width, widthOf);
        pieces << rest.left(end);
        start += end;
    } while (start < line.size());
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
