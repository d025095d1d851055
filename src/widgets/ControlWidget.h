// The small cancel/finish bar of the screen-capture overlay.
#pragma once

#include <QWidget>

class ControlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlWidget(QWidget* parent = nullptr);
    ~ControlWidget() override;

signals:
    void sigCancelPixmap();
    void sigFinishPixmap();

public slots:
    void cancelBtn_slot();
    void finishBtn_slot();
};
