// The anchor's live-room window.
#pragma once

#include <QWidget>

class RLivePanel : public QWidget
{
    Q_OBJECT
public:
    explicit RLivePanel(QWidget* parent = nullptr);
    ~RLivePanel() override;

public slots:
    void sltClose();
};
