#pragma once

#include <QString>

// Editors that take at most a number of characters (counted as their counters
// count them, in UTF-16 units) drop what goes over it just before the caret:
// what was typed or pasted last.
namespace typedtextlimit {

// Removes from text what lies over limit, ending at caret (or, with the caret
// too near the start, from the start); returns where the caret goes. A
// character is never cut in two: one that would straddle the cut (an emoji's
// two units, a letter with its accent) goes whole.
int cutBeforeCaret(QString& text, int caret, int limit);

} // namespace typedtextlimit
