// A guard-group name on a coloured pill with the medal of a guard duration.
#pragma once

#include <QWidget>

class QLabel;

class RFansClubName : public QWidget
{
    Q_OBJECT
public:
    explicit RFansClubName(QWidget* parent = nullptr);

    void setClubName(const QString& name);
    // 30, 180 or 360 days: that duration's colours and medal; other values change nothing.
    void setGuardType(int days);

private:
    QWidget* widget_container = nullptr;
    QLabel* label_pic = nullptr;
    QLabel* label_text = nullptr;
};
