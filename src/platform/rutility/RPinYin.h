#pragma once

#include <QString>

// The first pinyin letter of a name, upper case: a Latin letter gives itself, a Chinese
// character the initial of its reading; anything else (digits, symbols, empty) gives '#'.
char firstPinYinLetter(const QString& name);
