/*
 * Swaps the placeholder between the hint and an empty string as keyboard focus comes and goes;
 * text already typed into the box stays untouched.
 */
#include "room/audience/rrTextEdit.h"

rrTextEdit::rrTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setPlaceholderText(hintText());
}

rrTextEdit::~rrTextEdit() = default;

QString rrTextEdit::hintText()
{
    return QStringLiteral(" 请输入举报详情明细，以确保举报信息能及时处理");
}

void rrTextEdit::focusInEvent(QFocusEvent* event)
{
    setPlaceholderText(QString());
    QTextEdit::focusInEvent(event);
}

void rrTextEdit::focusOutEvent(QFocusEvent* event)
{
    setPlaceholderText(hintText());
    QTextEdit::focusOutEvent(event);
    update();
}
