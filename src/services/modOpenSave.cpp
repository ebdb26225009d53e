// The save-as dialog the report window saves through
#include "services/modOpenSave.h"

#include "platform/FileDialogs.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"

#include <QDir>

namespace kf {

QStringList vbFilterToQt(const QString &filter)
{
    // Example: "Text (*.txt)|*.txt|All (*.*)|*.*" splits into four parts, which are read below as
    // two pairs.
    QStringList parts = filter.split(QLatin1Char('|'));
    // One closing "|" ends the list; it is not an empty pair.
    if (filter.endsWith(QLatin1Char('|')))
        parts.removeLast();

    QStringList out;
    // The test i + 1 < size walks whole pairs only, so a last description with no pattern part is
    // dropped. An empty filter gives one part and so an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';')))
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        if (patterns.isEmpty())
            continue;
        // Qt reads the patterns from the parentheses at the end of the text.
        const QString list = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // Example: "Text (*.txt;*.log)" with patterns "*.txt;*.log" ends in asGiven, so its tail
        // becomes "(*.txt *.log)". A plain "Text" gets " (*.txt *.log)" appended instead.
        const QString asGiven = QLatin1Char('(') + parts[i + 1].trimmed() + QLatin1Char(')');
        if (description.endsWith(list))
            out << description;
        else if (description.endsWith(asGiven))
            out << description.left(description.size() - asGiven.size()) + list;
        else
            out << (description + QLatin1Char(' ') + list).trimmed();
    }
    return out;
}

QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &title,
                       const QString &initialFolder, const QString &fileName)
{
    platform::SaveFileRequest request;
    request.owner = owner;
    request.title = title;
    request.folder = initialFolder.isEmpty() ? QDir::homePath() : initialFolder;
    request.fileName = fileName;
    request.nameFilters = vbFilterToQt(filter);
    // The suffix is given without a dot and is added to a typed name that has none.
    request.defaultSuffix = QStringLiteral("txt");
    request.createQuestion = LanguageText(343);
    request.boxCaption = AppTitle;
    // Trimming happens here, after the dialog, so blanks around the chosen path never reach the
    // caller.
    return platform::askSaveFileName(request).trimmed();
}

} // namespace kf
