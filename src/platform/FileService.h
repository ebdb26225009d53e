// File and folder services: safe whole-file writes, copies, folder trees, existence tests
#pragma once

#include "platform/VbError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace kf::platform {

// True for an existing regular file (also an empty one); false for folders, missing or
// invalid paths.
bool isFile(const QString &path);
bool isFolder(const QString &path);

// The error for a file or text larger than its reader or writer takes: "Out of memory", which
// the runtime gave for a text too large to hold.
inline constexpr int TooLargeError = 7;

// Reads a whole regular file in binary into a buffer of exactly its size, with room reserved for
// `spare` more bytes (so a caller that appends does not copy a large file). On failure `out`
// is left empty. Anything but a regular file (a FIFO, a device, a folder) reads as missing
// (53) without waiting. With a `limit` of 0 or more, a file larger than `limit` bytes is not
// read at all (TooLargeError).
VbError readFileBytes(const QString &path, QByteArray &out, qsizetype spare = 0, qsizetype limit = -1);

// Writes `data` as the whole new content of `path`: a temporary file in the same folder
// (`path` + "." + six letters or digits) is written, flushed to disk and renamed over the
// target, and then the folder is synced, so a crash, a power cut or a full disk leaves either
// the old or the new file. A folder that cannot be synced fails the write (the new file is in
// place then), except on a file system that cannot sync folders at all. A new file gets mode
// 0600; an existing one keeps its owner's bits and loses those of group and others. An
// existing file that is not writable is refused (70) and left as it is; a missing folder gives
// 76. Nothing is created when the write fails before the rename.
VbError writeFileAtomic(const QString &path, const QByteArray &data);

// Copies `from` over `to` (replacing it) as writeFileAtomic writes, in pieces: the source is
// never held in memory whole. With a `limit` of 0 or more, a source larger than `limit` bytes is
// not read at all (TooLargeError) and nothing is written. A source that changes its size during
// the copy fails it. A new target gets the source's user permission bits only (so a program
// file stays executable, data stays private).
VbError copyReplace(const QString &from, const QString &to, qsizetype limit = -1);

// Deletes one file. Returns false when it did not exist or could not be removed; `reason`, when
// given, then receives why.
bool removeFile(const QString &path, VbError *reason = nullptr);

// Creates every missing level of an absolute folder path with mode 0700, each synced into its
// parent folder. True when the whole path exists as a folder afterwards and every new level was
// synced.
bool makeFolderTree(const QString &path);

// True when `path` is the existing folder `root` or a folder below it whose every level below
// `root` is a real folder, no symbolic link, so that it cannot lead outside `root`. `root` itself
// may be reached through links.
bool isFolderWithin(const QString &root, const QString &path);

// Creates the missing levels of `path` below the existing folder `root` with mode 0700, never
// `root` itself or anything above it, each synced into its parent folder. False when `root` is
// not there, `path` does not lie within it, a level is a symbolic link or no folder (as
// isFolderWithin), or a new level could not be synced.
bool makeFolderWithin(const QString &root, const QString &path);

// Deletes a folder with everything in it. Symbolic links inside are removed, never followed.
// True when the folder existed and is gone afterwards; otherwise `reason`, when given, receives
// why.
bool removeFolderTree(const QString &path, VbError *reason = nullptr);

// Takes the group and other permission bits off the folder and every folder and regular file
// below it, keeping the owner's; links are neither followed nor changed. A file system without
// permissions is left as it is.
void makeTreePrivate(const QString &folder);

// Test hook: replaces the sync of a folder after a rename into it or a folder made in it; the
// handler returns 0 or an errno value (EINVAL: the file system cannot sync folders). An empty
// function restores the real sync.
using FolderSyncHandler = std::function<int(const QString &folder)>;
FolderSyncHandler setFolderSyncHandler(FolderSyncHandler handler);

// Deletes the temporary copies that writeFileAtomic leaves in `folder` when the process dies in
// the middle of a write: regular files named one of `targetNames` + "." + six letters or digits.
void removeAtomicWriteLeftovers(const QString &folder, const QStringList &targetNames);

} // namespace kf::platform
