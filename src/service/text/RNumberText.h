// Numbers written for people: the panels' figures with their digit groups.
#pragma once

#include <QString>

class RNumberText
{
public:
    // The decimal form with "," between each group of three digits counted
    // from the right; a minus sign stays in front ("-1,234").
    static QString groupDigits(qlonglong value);
};
