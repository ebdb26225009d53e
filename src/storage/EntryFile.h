// Entry file list.dat: its scrambled on-disk form, loading it into Entries and saving Entries
#pragma once

#include "platform/VbError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace kf {

// Added to every 32-bit window by the scramble pass. Fixed for all builds and profiles, since
// exported entry files move between installations.
inline constexpr std::uint32_t ScrambleAddend = 0x2F;

// The largest entry file the program reads or writes: 64 MiB, more than 300,000 entries. A
// larger file is refused before it is read, and a save never writes one.
inline constexpr qsizetype MaxEntryFileSize = qsizetype(64) * 1024 * 1024;

// list.dat of the current profile; "" when config.txt names no valid profile.
QString EntryFilePath();

// True when the unscrambled bytes read as a password list: section headers, key lines below a
// header, empty lines and the closing ";-" line, which must end the text (a list cut short has
// lost it), then any run of NULs (every load adds three).
// Values of the coded keys must decode as Base64 whole; the picture is stored uncoded and other
// keys are ignored, as the load does. Anything the load would drop or change is refused: other
// comments, lines without "=", a key line before the first header, a line that starts with "["
// but is no header. The empty text and ";-" alone are an empty list.
bool IsEntryFileData(QByteArrayView unscrambled);

// IsEntryFileData of a scrambled file's bytes. They are unscrambled, checked and scrambled back
// in place, exactly as they were, so that a large file is held only once.
bool IsScrambledEntryFileData(QByteArray &scrambled);

// Why a load did not read the file. `error` tells why an unreadable file could not be read.
struct EntryFileLoad
{
    enum class Fault { None, Unreadable, NotAnEntryFile, TooLarge };
    Fault fault = Fault::None;
    platform::VbError error;

    explicit operator bool() const { return fault == Fault::None; }
};

// Reads list.dat (scrambled) into Entries and writes it back scrambled once more (three bytes
// longer, unless that would pass MaxEntryFileSize). The file is never written in plain form.
// Fails, changing nothing, when the path is empty, the profile's folder is missing, the file
// cannot be read, it is larger than MaxEntryFileSize (not read at all) or it is no password list
// (IsEntryFileData); a missing file in an existing folder is created empty. A file without
// sections leaves Entries as it was; otherwise Entries becomes 1..n, entry k from the k-th
// section. A failing write-back is ignored (the file stays as it was). The caller lists the
// titles of Entries itself.
EntryFileLoad LoadEntryFile(const QString &path);
EntryFileLoad LoadEntryFile();

// Writes entries 1..upper bound with a non-empty title, scrambled, as the whole new list.dat.
// On failure the old file stays whole and the error is returned. Nothing is written that the
// load would refuse or read otherwise: a file over MaxEntryFileSize gives
// platform::TooLargeError; a title holding CR LF, which would split its header line, or a text
// that fails IsEntryFileData gives 321, "Invalid file format".
platform::VbError SaveEntryFile(const QString &path);
platform::VbError SaveEntryFile();

// The in-memory passes. Scrambling adds ScrambleAddend (mod 2^32) to the little-endian 32-bit
// window at every byte position from the first upward, reading zeros past the end, so n >= 1
// bytes become n + 3. Unscrambling subtracts it at positions n-4 down to 0 and keeps the
// length; it undoes a scramble exactly (the three extra bytes come back as zeros).
void ScrambleEntryFile(QByteArray &data);
void UnscrambleEntryFile(QByteArray &data);

// A key line split at its first "=": the key (the whole line when there is no "=") and the
// value ("" when there is no "=").
QString keyName(const QString &KeyText);
QString KeyValue(const QString &KeyText);

} // namespace kf
