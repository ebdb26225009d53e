// The log-in window's one-time reset test and preselection rules
#include "startup/LoginRoads.h"

#include "storage/modDirectories.h"

#include <QLocale>

namespace kf {

// An integer is taken as it is; a text is parsed with the C locale, so "1.5" reads the same under
// any system locale while "1,5" gives nothing.
std::optional<double> RegistryNumber(const RegistryValue &value)
{
    if (const auto *number = std::get_if<qint32>(&value))
        return *number;
    const auto *text = std::get_if<QString>(&value);
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return number;
}

bool AdministratorResetRequested(const RegistryValue &sp1)
{
    const std::optional<double> number = RegistryNumber(sp1);
    // A missing, empty or non-numeric SP1 asks for no reset. "1.0" equals 1 and asks for none; 0
    // or 2 asks for one.
    return number && *number != 1.0;
}

Preselection ChoosePreselection(const PreselectionInput &input,
                                const std::function<bool(const QString &)> &exists)
{
    Preselection result;
    if (input.tempChangeable == QStringLiteral("True")) {
        if (exists(input.tempChangeable2))
            result.name = input.tempChangeable2;
    } else if (exists(input.defaultProfile)) {
        result.name = input.defaultProfile;
    } else {
        result.name = AdminProfile;
        result.defaultMissing = true;
        return result;
    }
    // An existing switch profile wins over both the temporary and the default choice; a temporary
    // name that does not exist leaves name empty unless the switch exists.
    if (exists(input.switchProfile))
        result.name = input.switchProfile;
    return result;
}

} // namespace kf
