#pragma once

#include "service/users/E_DataUpdateType.h"
#include "widgets/MoveWidget.h"

#include <QPoint>

#include <functional>

class QLabel;

// The warrior-cloak switch of the home window: shows whether the cloak is on
// and switches it on a click (a press and release without a drag). It can be
// dragged inside its parent. At most one switch a second, counted over every
// instance.
class rCloakButton : public MoveWidget
{
    Q_OBJECT

public:
    explicit rCloakButton(QWidget* parent = nullptr);
    ~rCloakButton() override;

    void updateCloakImage();

    // Seconds since the epoch; tests put their own clock here.
    static std::function<qint64()> s_clock;
    // Forgets the last switch (tests).
    static void resetLastToggle();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void onUserInfoDataChanged(QString userId, E_DataUpdateType type);

private:
    QLabel* m_labelImage = nullptr;
    QPoint m_pressPos;
};
