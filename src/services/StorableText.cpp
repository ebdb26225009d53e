// Refusing typed text that the program's files cannot hold
#include "services/StorableText.h"

#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"

namespace kf {
namespace {

// The field as the boxes name it: its label's caption without "&" and the closing ":".
QString fieldName(const QString &fieldCaption)
{
    QString field = fieldCaption;
    field.remove(u'&');
    field = field.trimmed();
    if (field.endsWith(u':'))
        field.chop(1);
    return field;
}

} // namespace

bool CheckStorableText(const QString &fieldCaption, const QString &text)
{
    const qsizetype at = platform::firstUnmappable(text);
    if (at < 0)
        return true;
    // A character outside the basic plane is shown whole, not as half a pair.
    const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    platform::messageBox(platform::BoxKind::Error,
                         LanguageText(331).arg(fieldName(fieldCaption), text.mid(at, length)), AppTitle);
    return false;
}

bool CheckOneLineText(const QString &fieldCaption, const QString &text)
{
    if (!text.contains(QStringLiteral("\r\n")))
        return true;
    platform::messageBox(platform::BoxKind::Error, LanguageText(341).arg(fieldName(fieldCaption)), AppTitle);
    return false;
}

} // namespace kf
