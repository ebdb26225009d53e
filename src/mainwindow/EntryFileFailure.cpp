// The words for an entry file the main window could not read or write
#include "mainwindow/EntryFileFailure.h"

#include "platform/FileService.h"
#include "services/modLanguage.h"

namespace kf {

QString EntryFileLoadFailureText(const QString &file, const EntryFileLoad &load)
{
    QString reason;
    switch (load.fault) {
    case EntryFileLoad::Fault::NotAnEntryFile:
        reason = LanguageText(334);
        break;
    case EntryFileLoad::Fault::TooLarge:
        reason = LanguageText(344);
        break;
    default:
        reason = load.error.boxTail();
        break;
    }
    return LanguageText(333).arg(file) + QStringLiteral("\r\n") + reason;
}

QString EntryFileSaveFailureReason(const platform::VbError &error)
{
    return error.number == platform::TooLargeError ? LanguageText(344) : error.boxTail();
}

} // namespace kf
