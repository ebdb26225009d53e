// Lines of the program's small text files (settings, profile list, language file, registry store)
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace kf::platform {

// One line of a text: its content is [begin, end), its terminator runs up to `next`.
struct TextLine
{
    qsizetype begin;
    qsizetype end;
    qsizetype next;
    bool terminated() const { return next > end; }
    QByteArrayView in(QByteArrayView text) const { return text.sliced(begin, end - begin); }
};

// A line ends at CR LF, a lone CR or a lone LF (files edited on Linux end their lines with LF);
// a final line break gives no extra empty line.
std::vector<TextLine> splitTextLines(QByteArrayView text);

// The lines as texts in the code page.
QStringList textLines(QByteArrayView text);

} // namespace kf::platform
