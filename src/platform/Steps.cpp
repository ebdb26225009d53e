// Runs a list of steps, going on past the ones that fail
#include "platform/Steps.h"

#include "platform/MessageBox.h"
#include "platform/VbError.h"

#include <exception>

namespace kf::platform {

int runEveryStep(std::initializer_list<std::function<void()>> steps)
{
    int failed = 0;
    // Steps run in list order. An exception of any other type is not caught here: it leaves the
    // loop, and the steps after it do not run.
    for (const std::function<void()> &step : steps) {
        try {
            step();
        } catch (const VbError &) {
            ++failed;
        } catch (const std::exception &) {
            ++failed;
        }
    }
    return failed;
}

bool runOrShowError(const std::function<void()> &step, const QString &lead, const QString &caption)
{
    // A default VbError has number 0. If the step is caught, the error is filled in before
    // showIfError composes the box.
    VbError error;
    try {
        step();
        return true;
    } catch (const VbError &raised) {
        error = raised;
    } catch (const std::exception &) {
        // A std::exception carries no error number, so it is shown as error 5 with that number's
        // standard description.
        error = vbErrorFor(5);
    }
    return showIfError(error, lead, caption);
}

bool showIfError(const VbError &error, const QString &lead, const QString &caption)
{
    if (!error.isError())
        return true;
    // With lead "Cannot save." and error 53 the text is "Cannot save.\r\nError #53: File not
    // found".
    const QString text = lead.isEmpty() ? error.boxTail() : lead + QStringLiteral("\r\n") + error.boxTail();
    messageBox(BoxKind::Error, text, caption);
    return false;
}

} // namespace kf::platform
