// The small modal question after a random match found nobody: "继续等待"
// asks the server for a new random match, "取消等待" and the close button
// give up and end the inviter's flow.
#pragma once

#include <QDialog>

class RRandomNoResponding : public QDialog
{
    Q_OBJECT
public:
    explicit RRandomNoResponding(QWidget* parent = nullptr);
    ~RRandomNoResponding() override;

private:
    void giveUp();
    void keepWaiting();
};
