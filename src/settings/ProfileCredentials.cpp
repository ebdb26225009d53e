// A profile's credentials in settings.txt: reading them, checking a typed password or answer
#include "settings/ProfileCredentials.h"

#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

namespace kf {

ProfileCredentials ReadProfileCredentials(const QString &profile)
{
    const QString path = ProfileFilePath(profile, QStringLiteral("settings.txt"));
    // An invalid profile name gives no path, and then all four values are empty.
    if (path.isEmpty())
        return {};
    const auto read = [&path](const char *key) {
        return ReadIniValue(QStringLiteral("settings"), QString::fromLatin1(key), path);
    };
    // The order follows the struct's fields, not the file's key order (password, question, email,
    // answer).
    return {read("password"), read("question"), read("answer"), read("email")};
}

bool ReminderAnswerMatches(const QString &storedAnswer, const QString &typed)
{
    return !storedAnswer.isEmpty() && storedAnswer == MD5Hex(typed);
}

bool CurrentPasswordAccepted(const QString &storedPassword, const QString &typed)
{
    // With no stored password, the typed text is not hashed: only an empty entry is accepted.
    if (storedPassword.isEmpty())
        return typed.isEmpty();
    return storedPassword == MD5Hex(typed);
}

} // namespace kf
