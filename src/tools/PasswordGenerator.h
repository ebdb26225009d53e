// Password generator: the length buttons and the random passwords of its three modes
#pragma once

#include <QChar>
#include <QString>

namespace kf {

// Letters only, digits only, or each character a digit or a letter by a coin toss.
enum class GeneratorMode { Letters = 1, Digits = 2, DigitsAndLetters = 3 };

// The length shown and whether "<" and ">" can be pressed.
struct LengthButtons
{
    int length = 5;
    bool shorterEnabled = true;
    bool longerEnabled = true;

    bool operator==(const LengthButtons &) const = default;
};

// "<": one shorter, ">" enabled again; reaching 4 disables "<".
LengthButtons ShorterLength(LengthButtons state);
// ">": one longer, "<" enabled again; reaching 15 disables ">".
LengthButtons LongerLength(LengthButtons state);

// One character from one draw of the random source: a letter "a" to "y" (never "z"), a digit
// "0" to "8" (never "9").
QChar RandomLetter();
QChar RandomDigit();

// A password of exactly `length` characters in the mode, every draw from the random source.
QString GeneratePassword(int length, GeneratorMode mode);

} // namespace kf
