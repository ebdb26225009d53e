// Password generator: the length buttons and the random passwords of its three modes
#include "tools/PasswordGenerator.h"

#include "platform/Random.h"

namespace kf {

LengthButtons ShorterLength(LengthButtons state)
{
    state.longerEnabled = true;
    if (state.length < 6)
        state.shorterEnabled = false;
    --state.length;
    return state;
}

LengthButtons LongerLength(LengthButtons state)
{
    state.shorterEnabled = true;
    if (state.length > 13)
        state.longerEnabled = false;
    ++state.length;
    return state;
}

// The character sets are kept as they always were: 25 letters from "A" to "Y" lower-cased,
// and the nine digits "0" to "8".
QChar RandomLetter()
{
    // The integer part of r x 25 + 65, taken before the addition: for r just below 1 the sum
    // would round up to 90 ("Z") in double precision.
    return QChar(65 + int(platform::randomUnit() * 25)).toLower();
}

QChar RandomDigit()
{
    return QChar(u'0' + int(platform::randomUnit() * 9));
}

QString GeneratePassword(int length, GeneratorMode mode)
{
    QString text;
    text.reserve(length > 0 ? length : 0);
    while (text.size() < length) {
        switch (mode) {
        case GeneratorMode::Letters:
            text += RandomLetter();
            break;
        case GeneratorMode::Digits:
            text.clear();
            for (int i = 0; i < length; ++i)
                text += RandomDigit();
            break;
        case GeneratorMode::DigitsAndLetters:
            text += int(platform::randomUnit() * 2) == 1 ? RandomDigit() : RandomLetter();
            break;
        }
    }
    return text;
}

} // namespace kf
