// The option boxes of the settings window: stored "0", "1", "2" and the box states they stand for
#pragma once

#include <QCheckBox>
#include <QString>
#include <optional>

namespace kf {

// The state a stored option value gives its box: the whole number 0 cleared, 1 checked, 2 grey.
// nullopt for an empty, non-numeric or other value (the box keeps its state).
std::optional<Qt::CheckState> OptionStateFromText(const QString &text);

// The value stored for a box state: "0", "1" or "2".
QString OptionStateText(Qt::CheckState state);

// A check box whose grey state comes only from a stored value: a click checks a cleared or grey
// box and clears a checked one.
class OptionBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

} // namespace kf
