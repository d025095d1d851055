// The detail box of the report dialog: its hint shows only while the box is
// empty and has no focus.
#pragma once

#include <QTextEdit>

class rrTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit rrTextEdit(QWidget* parent = nullptr);
    ~rrTextEdit() override;

    static QString hintText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
