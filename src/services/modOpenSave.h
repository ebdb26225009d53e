// The save-as dialog the report window saves through
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kf {

// A Windows filter list ("Text (*.txt)|*.txt", pairs of description and patterns joined by "|",
// patterns separated by ";") as Qt name filters ("Text (*.txt)"). A description that does not
// already end in its patterns in parentheses gets them appended; a pair without patterns is
// dropped.
QStringList vbFilterToQt(const QString &filter);

// Shows the save-as dialog, modal to the owner, and returns the chosen full path with blanks
// trimmed, or "" when the user cancels. An empty initial folder opens the home folder. A typed
// name without an extension gets ".txt"; replacing an existing file and creating a new one
// (text 343) are confirmed first.
QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &title,
                       const QString &initialFolder, const QString &fileName);

} // namespace kf
