// Message-box seam: every box the program shows goes through messageBox()
#pragma once

#include <QString>
#include <functional>

namespace kf::platform {

// The program's box kinds. Base64Error is the decoder's own box: OK and Cancel, no icon.
enum class BoxKind { Error, Information, Question, Plain, Confirmation, Base64Error };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// The default button of a box kind, the one Enter presses: Yes for a question box, No for a
// confirmation box, OK for the others.
BoxAnswer defaultButton(BoxKind kind);

using MessageBoxHandler = std::function<BoxAnswer(BoxKind kind, const QString &text, const QString &caption)>;

// Shows a box and returns the button the user chose. Without a window system installed
// (storage code run on its own) the box is written to standard error and the safe answer is
// taken: OK, or No for the yes/no kinds.
BoxAnswer messageBox(BoxKind kind, const QString &text, const QString &caption);

// Replaces the implementation (the windows install the real one, tests a recorder);
// returns the one that was installed before.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Unattended runs: when KEYFOLD_MESSAGE_LOG names a file, every box is appended to it as one
// line "kind<TAB>caption<TAB>text" (line breaks in the text as "\n") and answered with its
// default button instead of being shown, so that an unattended run takes the branch a user
// pressing Enter would take. True when the log was installed.
bool installMessageLogFromEnvironment();

} // namespace kf::platform
