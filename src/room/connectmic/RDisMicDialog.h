// The modal question "正在连麦。是否断开连麦？" before an action that would end a
// running connect-mic: exec() gives 1 for "确定", 0 for "取消" or close.
#pragma once

#include <QDialog>
#include <QPoint>

class RDisMicDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RDisMicDialog(QWidget* parent = nullptr);

protected slots:
    void sltPushButtonCancel();
    void sltPushButtonOK();
};
