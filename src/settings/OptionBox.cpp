// The option boxes of the settings window: stored "0", "1", "2" and the box states they stand for
#include "settings/OptionBox.h"

#include <cmath>

namespace kf {

std::optional<Qt::CheckState> OptionStateFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // A whole number as the classic conversion makes it: halves round to the even number.
    const double whole = std::nearbyint(value);
    if (whole == 0)
        return Qt::Unchecked;
    if (whole == 1)
        return Qt::Checked;
    if (whole == 2)
        return Qt::PartiallyChecked;
    return std::nullopt;
}

QString OptionStateText(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    case Qt::Unchecked:
        break;
    }
    return QStringLiteral("0");
}

void OptionBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace kf
