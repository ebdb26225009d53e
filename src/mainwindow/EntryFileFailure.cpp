// The words for an entry file the main window could not read
#include "mainwindow/EntryFileFailure.h"

#include "services/modLanguage.h"

namespace kf {

QString EntryFileLoadFailureText(const QString &file, const EntryFileLoad &load)
{
    const QString reason =
        load.fault == EntryFileLoad::Fault::NotAnEntryFile ? LanguageText(334) : load.error.boxTail();
    return LanguageText(333).arg(file) + QStringLiteral("\r\n") + reason;
}

} // namespace kf
