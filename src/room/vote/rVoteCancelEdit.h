// A yes/no prompt of the vote windows: giving up an edited vote, or ending the
// running one. "确定" closes the prompt first and then emits sigVoteCancel.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class rVoteCancelEdit : public QDialog
{
    Q_OBJECT
public:
    explicit rVoteCancelEdit(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

signals:
    void sigVoteCancel();

private:
    QLabel* label_text = nullptr;
    QPushButton* pushButton_ok = nullptr;
    QPushButton* pushButton_cancel = nullptr;
};
