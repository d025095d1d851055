// A line edit with a styled auto-completion popup.
#pragma once

#include <QLineEdit>
#include <QStringList>

class QCompleter;

class rrLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit rrLineEdit(QWidget* parent = nullptr);
    ~rrLineEdit() override;

    void setCompleterList(QStringList words);

private:
    // The completer of the last setCompleterList call.
    QCompleter* m_completer = nullptr;
};
