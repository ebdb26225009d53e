// Base64 codec of the entry file: unpadded output broken into 64-character lines, tolerant decoder
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kf {

// Codes the text's code-page bytes (one per character) in the standard alphabet, without "="
// padding, with CR LF after every sixteenth group (also after a short last one).
QString Base64Encode(const QString &text);

// Decodes a text that Base64Encode produced or any padded or unpadded Base64: CR, LF, tab and
// space are ignored. A group that does not decode shows the "Illegal Characters" box: OK puts
// "???" in its place and goes on, Cancel returns what was decoded before it.
QString Base64Decode(const QString &text);

// The same two operations on bytes (code-page bytes in, ASCII out and back), for the entry file;
// the forms with `out` append to it, so that one buffer can serve many values.
QByteArray Base64EncodeBytes(QByteArrayView bytes);
QByteArray Base64DecodeBytes(QByteArrayView text);
void Base64EncodeBytes(QByteArrayView bytes, QByteArray &out);
void Base64DecodeBytes(QByteArrayView text, QByteArray &out);

// True when Base64DecodeBytes decodes the whole text without asking about a group (the empty
// text included).
bool IsBase64Text(QByteArrayView text);

// Inner steps, public so that they can be tested on their own.
QString StripBlanks(const QString &text);
// A group: alphabet characters, CR or LF, "=" only in the last two places; false when empty.
bool IsValidBase64(const QString &group);
// Up to three characters (code-page bytes) to the four characters of their group.
QString EncodeBase64Group(const QString &three);
// Four characters to their one to three characters, or "" for a group that does not decode.
QString DecodeBase64Group(const QString &four);
// 0..63 to its alphabet character.
QChar Base64CharOf(int value);
// Alphabet character to 0..63; "=" gives 0, anything else 255.
int Base64ValueOf(QChar c);

} // namespace kf
