// Printer seam: lines of text printed on the desktop's default printer
#pragma once

#include "platform/VbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kf::platform {

// One printed line. An empty fontFamily prints in the printer's current font; otherwise the
// line is printed in that family at pointSize, not bold.
struct PrintedLine
{
    QString text;
    QString fontFamily;
    int pointSize = 0;
};

struct PrintJob
{
    QString documentName;
    std::vector<PrintedLine> lines;
};

using PrintHandler = std::function<VbError(const PrintJob &job)>;

// Prints the lines one below the other from the top of the printable area; a line wider than
// the area continues on the next printed lines (see breakLine), and a new page starts when the
// next line would pass the bottom. Returns the failure as the printing system gives it, or no
// error. A job that fails after it started is discarded, not sent. Without a window system
// installed there is no printer (484).
VbError printJob(const PrintJob &job);

// Replaces the printer (the desktop installs the real one, tests record); returns the one
// installed before. An empty function restores the fallback.
PrintHandler setPrintHandler(PrintHandler handler);

// Where a line goes: its page (from 0) and the top of the line on that page.
struct LinePlace
{
    int page = 0;
    int top = 0;
};

// Places lines of the given heights on pages of pageHeight: each line below the one before;
// a line that would pass the bottom starts the next page (a line taller than a page still gets
// a page of its own).
std::vector<LinePlace> placeLines(const std::vector<int> &heights, int pageHeight);

// The pieces a line is printed as when `widthOf` (the printed width of a text) finds it wider
// than `width`: each piece is the longest start of the rest that fits, ended after its last blank
// and the blanks that follow it (blanks print nothing, so they may pass the edge), or cut at the
// width when it has no blank after a word. A piece holds one character at least, and a
// character of two UTF-16 units is never cut. The pieces joined give the line again; an empty
// line is one empty piece. `widthOf` is taken to grow with the text and is asked only about starts
// of the rest not much longer than a piece, so breaking costs time in proportion to the line's length.
QStringList breakLine(const QString &line, int width, const std::function<int(const QString &)> &widthOf);

} // namespace kf::platform
