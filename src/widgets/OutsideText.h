#pragma once

#include <QLabel>
#include <QString>

// Text that comes from a server, a table or another user (nicknames, gift
// names, room titles, chat lines) is shown as it is and never read as markup:
// a label in Qt's automatic mode would take "<b>" or "<img>" in a nickname as
// formatting. Markup built around such text takes it through escaped().
namespace outsidetext {

// Shows text in label as plain text.
inline void setPlain(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

// The text with its markup characters escaped, for a place that shows rich text.
inline QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace outsidetext
