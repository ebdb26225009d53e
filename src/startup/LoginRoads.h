// Decisions of the log-in window that need no window: the one-time reset and the preselection
#pragma once

#include "services/modRegistry2.h"

#include <QString>
#include <functional>
#include <optional>

namespace kf {

// "SP1" read as a number, as the Windows program compared it with 1: an integer value as it
// is; a text when all of it (blanks around it aside) is a number, also "+1", "1.0" or "1e0";
// nothing for an empty value or a text that is no number.
std::optional<double> RegistryNumber(const RegistryValue &value);

// The Administrator's credentials are to be reset: "SP1" reads as a number other than 1.
bool AdministratorResetRequested(const RegistryValue &sp1);

// The config.txt values that decide which profile the log-in window preselects.
struct PreselectionInput
{
    QString tempChangeable;
    QString tempChangeable2;
    QString defaultProfile;
    QString switchProfile;
};

struct Preselection
{
    // The name to select; none when nothing is to be selected.
    std::optional<QString> name;
    // The default profile does not exist: the window shows error 187 with "Administrator"
    // selected and neither the switch nor the automatic log-in applies.
    bool defaultMissing = false;
};

// `exists` tells whether a name is an existing profile (its marker is there).
Preselection ChoosePreselection(const PreselectionInput &input,
                                const std::function<bool(const QString &)> &exists);

} // namespace kf
