// Splitting small text files into lines
#include "platform/TextLines.h"

#include "platform/CodePage.h"

namespace kf::platform {

std::vector<TextLine> splitTextLines(QByteArrayView text)
{
    std::vector<TextLine> lines;
    const qsizetype size = text.size();
    qsizetype begin = 0;
    // The loop ends at the text's size. An empty text gives no lines, and a final break starts no
    // empty line.
    while (begin < size) {
        qsizetype end = begin;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += (text[next] == '\r' && next + 1 < size && text[next + 1] == '\n') ? 2 : 1;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

QStringList textLines(QByteArrayView text)
{
    QStringList out;
    for (const TextLine &line : splitTextLines(text))
        out << fromAnsi(text.data() + line.begin, line.end - line.begin);
    return out;
}

} // namespace kf::platform
