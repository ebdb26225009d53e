// A profile's credentials in settings.txt: reading them, checking a typed password or answer
#pragma once

#include <QString>

namespace kf {

// The values of section "settings" in the profile's settings.txt; "" when missing (also for a
// name that is no valid profile).
struct ProfileCredentials
{
    QString password; // MD5 text
    QString question;
    QString answer; // MD5 text
    QString email;
};
ProfileCredentials ReadProfileCredentials(const QString &profile);

// The typed answer matches the stored digest. An empty stored answer matches nothing.
bool ReminderAnswerMatches(const QString &storedAnswer, const QString &typed);

// The typed current password opens the change: its digest equals the stored one, or both the
// stored password and the typed text are empty (a profile that never had a password).
bool CurrentPasswordAccepted(const QString &storedPassword, const QString &typed);

} // namespace kf
