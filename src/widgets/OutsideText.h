#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

// Text that comes from a server, a table or another user (nicknames, gift
// names, room titles, chat lines) is shown as it is and never read as markup:
// a label in Qt's automatic mode would take "<b>" or "<img>" in a nickname as
// formatting. Markup built around such text takes it through escaped().
//
// Such text has no length anyone promised either: a view cuts it to the width
// (or the lines) it has room for, ending in "…", through elided() and
// setElided().
//
// Nor a direction: a name may hold right-to-left letters or a right-to-left
// override (U+202E), which would turn the words after it. Where such text is
// one part of a sentence it goes in through isolated() (plain text) or
// escaped() (markup), which keep its direction to itself.
namespace outsidetext {

// Shows text in label as plain text.
inline void setPlain(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

// The text as one part of a sentence: on one line (its line breaks become
// spaces) and between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, so its
// letters and its direction marks turn nothing outside it. Isolate marks of
// its own are dropped: a stray POP DIRECTIONAL ISOLATE would end the isolation
// early. Cut a text (elided()) before it is isolated, never after.
QString isolated(const QString& text);

// The text isolated() and with its markup characters escaped, for a place
// that shows rich text.
inline QString escaped(const QString& text)
{
    return isolated(text).toHtmlEscaped();
}

// The text cut at its right end with "…" to width pixels of font; the whole
// text when it fits. A width below 0 counts as 0.
QString elided(const QString& text, const QFont& font, int width);

// The text wrapped at width pixels of font (between words where it can, else
// anywhere) and cut after its first lines lines, the last of them ending in
// "…"; the kept lines are joined by line breaks. The whole text when it fits.
QString elidedLines(const QString& text, const QFont& font, int width, int lines);

// Lays out the window of widget, and each widget between it and widget, at
// their present sizes, so that widget has the width it will be shown with
// before it is shown.
void settleLayouts(QWidget* widget);

// Shows text in a label that wraps as plain text cut to lines lines of the
// width its layouts give it (settled first), for a label whose height
// follows its text.
void setElidedLines(QLabel* label, const QString& text, int lines);

// Shows text in label as plain text cut to the room the label has: one line
// of the label's width, or for a label that wraps, the lines its height
// holds. The label's font is the one its style sheet gives. For a label of a
// fixed size; one that a layout sizes takes keepElided().
void setElided(QLabel* label, const QString& text);

// Shows pattern with name in place of its %1, the name cut so that the whole
// text keeps to the label's room as setElided() says, and isolated().
void setElidedArg(QLabel* label, const QString& pattern, const QString& name);

// Shows text in a label that a layout sizes: cut to the label's width now and
// again whenever the width changes; the label takes the width the layout
// gives it instead of asking for the whole text's.
void keepElided(QLabel* label, const QString& text);

} // namespace outsidetext
