/*
 * Trims over-long text in place, widening the cut outward to whole grapheme clusters.
 */
#include "widgets/TypedTextLimit.h"

#include <QTextBoundaryFinder>

namespace typedtextlimit {

int cutBeforeCaret(QString& text, int caret, int limit)
{
    const int excess = text.length() - qMax(0, limit);
    if (excess <= 0) {
        return qBound(0, caret, text.length());
    }
    // With length 12, limit 10 and caret 5, units 3 and 4 go; with caret 1, from stops at 0 and
    // units 0 and 1 go.
    int from = qMax(0, qBound(0, caret, text.length()) - excess);
    int to = from + excess;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(from);
    if (!characters.isAtBoundary()) {
        from = qMax(0, characters.toPreviousBoundary());
    }
    characters.setPosition(to);
    if (!characters.isAtBoundary()) {
        const int next = characters.toNextBoundary();
        to = next < 0 ? text.length() : next;
    }
    text.remove(from, to - from);
    return from;
}

} // namespace typedtextlimit
