// Base64 codec of the entry file
#include "storage/Module1.h"

#include "platform/CodePage.h"
#include "platform/MessageBox.h"

#include <array>
#include <cstdint>

namespace kf {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks bytes outside the alphabet in the value table; valueOf also returns it for any code unit
// above 255.
constexpr std::uint8_t kNoValue = 255;
// Characters per encoded line: after every 16 groups the encoder writes CR LF.
constexpr int kCharsPerLine = 64;

constexpr std::array<std::uint8_t, 256> makeValueTable()
{
    std::array<std::uint8_t, 256> t{};
    for (auto &v : t)
        v = kNoValue;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = std::uint8_t(i);
    // "=" decodes as zero bits, so a padded group goes through the same bit arithmetic and only
    // the returned count drops the padding bytes.
    t['='] = 0;
    return t;
}
constexpr std::array<std::uint8_t, 256> kValue = makeValueTable();

inline unsigned valueOf(char32_t c)
{
    return c < 256 ? kValue[c] : kNoValue;
}
inline bool isBlank(char32_t c)
{
    return c == '\r' || c == '\n' || c == '\t' || c == ' ';
}

// The group check: alphabet characters, CR and LF anywhere, "=" in the last two places only.
template <typename Ch> bool groupIsValid(const Ch *g, qsizetype size = 4)
{
    if (size == 0)
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char32_t c = g[i];
        // Padding is allowed only from index size - 2 on, so "TW==" passes and "T===" fails.
        if (c == '=') {
            if (i < size - 2)
                return false;
        } else if (valueOf(c) == kNoValue && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// Writes the one to three bytes of a group of four; the count, or 0 when it does not decode.
template <typename Ch> int decodeGroup(const Ch *g, char *dst)
{
    if (!groupIsValid(g))
        return 0;
    const unsigned a = valueOf(g[0]), b = valueOf(g[1]), c = valueOf(g[2]), d = valueOf(g[3]);
    if (a == kNoValue || b == kNoValue || c == kNoValue || d == kNoValue)
        return 0;
    // Worked example "TWE=": the values 19, 22, 4 and 0 give the bytes 77, 97 and 0, and the count
    // 2 keeps "Ma".
    dst[0] = char(a << 2 | b >> 4);
    dst[1] = char((b & 15) << 4 | c >> 2);
    dst[2] = char((c & 3) << 6 | d);
    // Only a "=" in the last place, or in the last two places, shortens the count; any other group
    // counts three bytes.
    return g[2] == '=' && g[3] == '=' ? 1 : g[3] == '=' ? 2 : 3;
}

QString groupText(const char16_t *g)
{
    return QString(reinterpret_cast<const QChar *>(g), 4);
}
QString groupText(const unsigned char *g)
{
    return platform::fromAnsi(reinterpret_cast<const char *>(g), 4);
}

// Decodes group by group, skipping blanks on the way, and asks about every bad group. Appends
// to `out`; a group never gives more than three bytes, "???" included.
template <typename Ch> void decodeInto(const Ch *p, qsizetype n, QByteArray &out)
{
    const qsizetype start = out.size();
    // Blanks are skipped, so at most n / 4 + 1 groups are formed, each writing at most three
    // bytes; the final resize trims the unused room.
    out.resize(start + n / 4 * 3 + 3);
    char *const base = out.data();
    char *dst = base + start;
    Ch g[4];
    int k = 0;
    // Decodes the collected group into dst and resets k; returns false only when the user cancels.
    auto flush = [&]() {
        k = 0;
        if (const int count = decodeGroup(g, dst)) {
            dst += count;
            return true;
        }
        const platform::BoxAnswer answer = platform::messageBox(platform::BoxKind::Base64Error,
                                                                QStringLiteral("Illegal Characters <") +
                                                                    groupText(g) + QStringLiteral("> found"),
                                                                QStringLiteral("PROGRAM ERROR"));
        if (answer == platform::BoxAnswer::Cancel)
            return false;
        for (int i = 0; i < 3; ++i)
            *dst++ = '?';
        return true;
    };
    bool goOn = true;
    for (qsizetype i = 0; i < n && goOn; ++i) {
        if (isBlank(p[i]))
            continue;
        g[k++] = p[i];
        if (k == 4)
            goOn = flush();
    }
    if (goOn && k > 0) {
        // A tail of two or three characters, as the encoder writes it without padding, is
        // completed with "=" here; a tail of one fails the group check and reaches the box.
        while (k < 4)
            g[k++] = Ch('=');
        flush();
    }
    out.resize(dst - base);
}

// True when every group decodes: the walk of decodeInto without the question box.
template <typename Ch> bool decodesWhole(const Ch *p, qsizetype n)
{
    Ch g[4];
    char bytes[3];
    int k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (isBlank(p[i]))
            continue;
        g[k++] = p[i];
        if (k == 4) {
            k = 0;
            if (decodeGroup(g, bytes) == 0)
                return false;
        }
    }
    if (k == 0)
        return true;
    while (k < 4)
        g[k++] = Ch('=');
    return decodeGroup(g, bytes) != 0;
}

// The four characters of up to three bytes (missing ones count as zero).
inline void encodeGroup(const unsigned char *s, qsizetype len, char *dst)
{
    // Packs the bytes big-endian into 24 bits, so each output character takes six bits from the
    // top down.
    const std::uint32_t n = std::uint32_t(s[0]) << 16 | (len > 1 ? std::uint32_t(s[1]) << 8 : 0) |
                            (len > 2 ? std::uint32_t(s[2]) : 0);
    dst[0] = kAlphabet[(n >> 18) & 63];
    dst[1] = kAlphabet[(n >> 12) & 63];
    dst[2] = kAlphabet[(n >> 6) & 63];
    dst[3] = kAlphabet[n & 63];
}

} // namespace

void Base64EncodeBytes(QByteArrayView bytes, QByteArray &out)
{
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const qsizetype groups = (n + 2) / 3;
    // A short last group gives one character more than its bytes: n = 5 gives 4 + 3 = 7
    // characters.
    const qsizetype chars = n / 3 * 4 + (n % 3 ? n % 3 + 1 : 0);
    const qsizetype start = out.size();
    // Two bytes for the CR LF after each full run of 16 groups; with n = 48 that is 64 characters
    // plus 2.
    out.resize(start + chars + groups / 16 * 2);
    char *dst = out.data() + start;
    int lineCount = 0;
    for (qsizetype i = 0; i < n; i += 3) {
        const qsizetype len = n - i < 3 ? n - i : 3;
        char group[4];
        encodeGroup(src + i, len, group);
        // A short last group keeps one character more than it has bytes, and no padding.
        for (qsizetype j = 0; j <= len && j < 4; ++j)
            *dst++ = group[j];
        lineCount += 4;
        // lineCount adds four even for a short last group, so a run of 16 groups ends with CR LF
        // whether or not its last group is full.
        if (lineCount == kCharsPerLine) {
            *dst++ = '\r';
            *dst++ = '\n';
            lineCount = 0;
        }
    }
}

QByteArray Base64EncodeBytes(QByteArrayView bytes)
{
    QByteArray out;
    Base64EncodeBytes(bytes, out);
    return out;
}

void Base64DecodeBytes(QByteArrayView text, QByteArray &out)
{
    decodeInto(reinterpret_cast<const unsigned char *>(text.data()), text.size(), out);
}

QByteArray Base64DecodeBytes(QByteArrayView text)
{
    QByteArray out;
    Base64DecodeBytes(text, out);
    return out;
}

bool IsBase64Text(QByteArrayView text)
{
    return decodesWhole(reinterpret_cast<const unsigned char *>(text.data()), text.size());
}

QString Base64Encode(const QString &text)
{
    // The output holds only alphabet characters, CR and LF, so Latin-1 reads it unchanged.
    return QString::fromLatin1(Base64EncodeBytes(platform::toAnsi(text)));
}

QString Base64Decode(const QString &text)
{
    QByteArray out;
    // Works on the UTF-16 code units themselves, so a character above 255 has no value and makes
    // its group bad.
    decodeInto(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), out);
    return platform::fromAnsi(out);
}

QString StripBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Drops the same four blanks the decoder skips: CR, LF, tab and space.
    for (QChar c : text) {
        if (!isBlank(c.unicode()))
            out.append(c);
    }
    return out;
}

bool IsValidBase64(const QString &group)
{
    // Unlike decodeInto, this check accepts CR and LF inside the group, and it checks a group of
    // any non-zero length.
    return groupIsValid(reinterpret_cast<const char16_t *>(group.utf16()), group.size());
}

QString EncodeBase64Group(const QString &three)
{
    // The result always has four characters and no padding: "Ma" gives "TWEA", its missing third
    // byte counted as zero.
    const QByteArray bytes = platform::toAnsi(three.left(3));
    if (bytes.isEmpty())
        return QString();
    char group[4];
    encodeGroup(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), group);
    return QString::fromLatin1(group, 4);
}

QString DecodeBase64Group(const QString &four)
{
    char bytes[3];
    // Any length but four, or a group that does not decode, gives an empty text.
    const int count =
        four.size() == 4 ? decodeGroup(reinterpret_cast<const char16_t *>(four.utf16()), bytes) : 0;
    return platform::fromAnsi(bytes, count);
}

QChar Base64CharOf(int value)
{
    // Masking keeps every int in range: 64 gives "A" and -1 gives "/".
    return QChar::fromLatin1(kAlphabet[value & 63]);
}

int Base64ValueOf(QChar c)
{
    // 255 for characters outside the alphabet, and 0 for "=".
    return int(valueOf(c.unicode()));
}

} // namespace kf
