// The program folder's files and the English language table, where a window test starts
#pragma once

#include "TestEnvironment.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

namespace kf::test {

// Lays the shipped files into the test's program folder and loads their English texts.
inline void installEnglishProgram(const TestEnvironment &env)
{
    env.installDistFiles();
    SetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("curLang"), QStringLiteral("English"));
    LoadLanguage();
}

} // namespace kf::test
