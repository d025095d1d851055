// The grey bar of the live window that says the picture is a private preview.
#pragma once

#include <QWidget>

class RLiveNotifyBar : public QWidget
{
    Q_OBJECT
public:
    explicit RLiveNotifyBar(QWidget* parent = nullptr);
    ~RLiveNotifyBar() override;
};
