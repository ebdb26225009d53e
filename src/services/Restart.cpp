// Restarting the program after a profile switch or an import
#include "services/Restart.h"

#include "platform/Process.h"
#include "services/modLanguage.h"

namespace kf {

void RestartProgram()
{
    platform::restartProgram(LanguageText(332));
}

} // namespace kf
