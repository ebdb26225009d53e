// Language table: loading the language file named by "curLang" into LanguageStrings
#include "services/modLanguage.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/StandardTexts.h"
#include "platform/TextLines.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

#include <QFile>
#include <cmath>

namespace kf {

// Each entry is a line of the language file, indexed 0 to 999; loading only overwrites, so an
// index the file lacks keeps its old text.
std::array<QString, 1000> LanguageStrings;

namespace {

const QString CurLang = QStringLiteral("curLang");

QString readCurLang()
{
    return RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, CurLang));
}

int digitValue(QChar c)
{
    // Upper-casing lets "a" to "f" count as hex digits; any other character gets 99, which stops
    // the loop in radixValue for both radixes.
    const char16_t u = c.toUpper().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    return u >= u'A' && u <= u'F' ? u - u'A' + 10 : 99;
}

// Example: "&HFFFF" gives n = 65535, which is at most 0xFFFF and so reads as the 16-bit -1;
// "&H10000" gives 65536, a 32-bit 65536.
double radixValue(const QString &digits, int radix)
{
    quint64 n = 0;
    for (const QChar c : digits) {
        const int d = digitValue(c);
        if (d >= radix)
            break;
        n = (n * quint64(radix) + quint64(d)) & 0xFFFFFFFFull; // wider values keep their low 32 bits
    }
    // Values up to 0xFFFF are 16-bit numbers, larger ones 32-bit.
    return n <= 0xFFFF ? double(qint16(quint16(n))) : double(qint32(quint32(n)));
}

// Everything read before a failure, cut back to the end of its last complete line.
QByteArray readWholeLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes;
    char chunk[65536];
    qint64 n = 0;
    while ((n = file.read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, n);
    // A negative n is a read error: the unfinished last line is dropped so that no half line is
    // parsed. With no CR or LF at all, lastEnd is -1 and nothing is kept.
    if (n < 0) {
        const qsizetype lastEnd = qMax(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n'));
        bytes.truncate(lastEnd + 1);
    }
    return bytes;
}

} // namespace

double VbVal(const QString &text)
{
    QString s;
    for (const QChar c : text) {
        // Blanks are removed anywhere in the text, so "1 2" reads as 12.
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    }
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar radix = s[1].toUpper();
        if (radix == u'H' || radix == u'O')
            return radixValue(s.mid(2), radix == u'H' ? 16 : 8);
    }
    qsizetype i = 0;
    const qsizetype n = s.size();
    QByteArray number;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        number += char(s[i++].unicode());
    auto takeDigits = [&] {
        QByteArray digits;
        while (i < n && s[i] >= u'0' && s[i] <= u'9')
            digits += char(s[i++].unicode());
        return digits;
    };
    const QByteArray whole = takeDigits();
    QByteArray fraction;
    if (i < n && s[i] == u'.') {
        ++i;
        fraction = takeDigits();
    }
    // A text with no digits at all, such as "abc" or "-.", is 0.
    if (whole.isEmpty() && fraction.isEmpty())
        return 0;
    number += (whole.isEmpty() ? "0" : whole) + '.' + (fraction.isEmpty() ? "0" : fraction);
    // D marks an exponent as E does: "1D3" becomes "1.0e3", which is 1000.
    if (i < n && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            exponent += char(s[j++].unicode());
        i = j;
        const QByteArray digits = takeDigits();
        if (!digits.isEmpty()) // "1E" alone is just 1
            number += exponent + digits;
    }
    return number.toDouble();
}

std::optional<LanguageLine> ParseLanguageLine(const QString &line)
{
    // Empty lines, lines of spaces only and lines starting with ";" are skipped.
    if (line.count(u' ') == line.size() || line.startsWith(u';'))
        return std::nullopt;
    // The index is taken from the first three characters and the text starts after one separator:
    // "012 Hello" gives 12 and "Hello".
    const double index = std::nearbyint(VbVal(line.left(3))); // halves to even
    // Out-of-range indexes such as "-01" drop the line.
    if (!(index >= 0 && index <= 999))
        return std::nullopt;
    QString text = line.mid(4);
    // In the file, each underscore stands for a CR.
    text.replace(u'_', u'\r');
    return LanguageLine{int(index), text};
}

int ParseLanguageFile(const QString &path)
{
    // Returns 1 only when there is no file to read; a read that fails part-way still returns 0
    // with the whole lines read.
    if (path.isEmpty() || !platform::isFile(path))
        return 1;
    const QByteArray bytes = readWholeLines(path);
    for (const platform::TextLine &line : platform::splitTextLines(bytes)) {
        // Each line is decoded from the code page first; a later line with the same index replaces
        // an earlier one.
        if (const auto entry =
                ParseLanguageLine(platform::fromAnsi(bytes.constData() + line.begin, line.end - line.begin)))
            LanguageStrings[std::size_t(entry->index)] = entry->text;
    }
    return 0;
}

const QString &LanguageText(int index)
{
    // Out-of-range indexes get a static empty string, so the returned reference stays valid.
    static const QString none;
    return index >= 0 && index < int(LanguageStrings.size()) ? LanguageStrings[std::size_t(index)] : none;
}

QString LanguageFilePath(const QString &language)
{
    // Names with a separator or ".." give an empty path, which ParseLanguageFile refuses;
    // "English" gives <program folder>/languages/English/English.txt.
    if (language.isEmpty() || language.contains(u'/') || language.contains(u'\\') ||
        language.contains(QStringLiteral("..")))
        return QString();
    return platform::programFolder() + QStringLiteral("/languages/") + language + u'/' + language +
           QStringLiteral(".txt");
}

void LoadLanguage()
{
    // With no language stored, English is saved and then read back below.
    if (readCurLang().isEmpty()) {
        // The table is still empty, so this message is fixed.
        platform::messageBox(platform::BoxKind::Error,
                             QStringLiteral("Error: Failed loading selected language."), AppTitle);
        SetRegistryValue(AppTitle, RegistrySettings, CurLang, QStringLiteral("English"));
    }
    const QString language = readCurLang();
    ParseLanguageFile(LanguageFilePath(language));
    // The buttons of the boxes and the file dialogs speak the same language.
    platform::useStandardTexts(language);
}

} // namespace kf
