// Export and import of the entry file: the export's target, the copy out, the checked copy in
#include "tools/ExportImport.h"

#include "mainwindow/EntryFileFailure.h"
#include "mainwindow/frmMain.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "services/Restart.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"
#include "storage/EntryFile.h"
#include "storage/modDirectories.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace kf {
namespace {

const QString kExportFileName = QStringLiteral("kfold_data.kfx");

bool sameFile(const QString &a, const QString &b)
{
    std::error_code ec;
    // Both paths must be non-empty and name the same existing file; with the error_code form, a
    // path that cannot be checked gives false instead of an exception.
    return !a.isEmpty() && !b.isEmpty() &&
           std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(),
                                       ec);
}

} // namespace

QString DefaultExportTarget()
{
    return ExportTargetIn(QDir::homePath());
}

QString ExportTargetIn(const QString &folder)
{
    return folder + u'/' + kExportFileName;
}

bool ExportEntries(const QString &target)
{
    // Pending edits are saved before the copy so that the exported file holds them; a failed save
    // ends the export with no further box here.
    if (!SaveMainWindowEntriesOrTell())
        return false;
    const bool loaded = Forms::isLoaded<frmMain>() && Forms::get<frmMain>().entriesLoaded();
    // With a list open in the main window, the file it was loaded from is copied; otherwise the
    // path that EntryFilePath gives is copied.
    const QString source = loaded ? Forms::get<frmMain>().loadedEntryFile() : EntryFilePath();
    // A list larger than any entry file is refused unread, as the load refuses it.
    if (const platform::VbError copied = platform::copyReplace(source, target, MaxEntryFileSize);
        copied.isError()) {
        // Text 336 is followed, on its own line, by the reason built from the copy's error.
        platform::messageBox(platform::BoxKind::Error,
                             LanguageText(336) + QStringLiteral("\r\n") + EntryFileSaveFailureReason(copied),
                             AppTitle);
        return false;
    }
    platform::messageBox(platform::BoxKind::Information, LanguageText(178), AppTitle);
    return true;
}

ImportSource ReadImportSource(const QString &path, const QString &entryFile)
{
    using Verdict = ImportSource::Verdict;
    ImportSource source;
    // Checked first, so picking the current list is reported instead of reading the very file the
    // import would replace.
    if (sameFile(path, entryFile)) {
        source.verdict = Verdict::CurrentList;
        return source;
    }
    if (!platform::isFile(path)) {
        // One error code when something exists at the path but is not a file, such as a folder,
        // another when nothing is there.
        source.error = platform::vbErrorFor(QFile::exists(path) ? 75 : 53);
        return source;
    }
    // A file larger than any entry file is not read at all.
    source.error = platform::readFileBytes(path, source.bytes, 0, MaxEntryFileSize);
    // The size-limit failure gets its own verdict so that the import can name it; any other read
    // error returns with the verdict unchanged.
    if (source.error.number == platform::TooLargeError)
        source.verdict = Verdict::TooLarge;
    if (source.error.isError())
        return source;
    // A file that reads without error is still accepted only when IsScrambledEntryFileData
    // recognises its bytes.
    source.verdict = IsScrambledEntryFileData(source.bytes) ? Verdict::Usable : Verdict::NotAnEntryFile;
    return source;
}

void ImportEntries(const QString &path, const QString &profile)
{
    using Verdict = ImportSource::Verdict;
    const QString entryFile = EntryFilePath();
    const ImportSource source = ReadImportSource(path, entryFile);
    switch (source.verdict) {
    case Verdict::CurrentList:
        platform::messageBox(platform::BoxKind::Information, LanguageText(339), AppTitle);
        return;
    case Verdict::NotAnEntryFile:
        platform::messageBox(platform::BoxKind::Error, LanguageText(337), AppTitle);
        return;
    case Verdict::Unreadable:
        platform::showIfError(source.error, LanguageText(338), AppTitle);
        return;
    case Verdict::TooLarge:
        platform::messageBox(platform::BoxKind::Error,
                             LanguageText(338) + QStringLiteral("\r\n") + LanguageText(344), AppTitle);
        return;
    case Verdict::Usable:
        break;
    }
    // Nothing is written until the user answers Yes to text 181.
    if (platform::messageBox(platform::BoxKind::Confirmation, LanguageText(181), AppTitle) !=
        platform::BoxAnswer::Yes)
        return;
    const platform::VbError copied =
        entryFile.isEmpty() ? platform::vbErrorFor(76) : platform::writeFileAtomic(entryFile, source.bytes);
    // showIfError shows the box and yields false on a failure, which ends the import before
    // config.txt is touched.
    if (!platform::showIfError(copied, LanguageText(338), AppTitle))
        return;
    // The log-in after the restart offers the same profile.
    WriteConfigValue(QStringLiteral("switch"), profile);
    RestartProgram();
}

} // namespace kf
