// The grab-red-packet dialog in its second skin: the same grab as
// rBonusCheckWidget on its own form; the award page thanks the sender with a
// mention, and only closes when the signed-in user sent the packet.
#pragma once

#include "activity/RRedPacketShared.h"
#include "widgets/rToastWidget.h"

#include <QPoint>
#include <QWidget>

class GIFLabel;
class QLabel;
class QPushButton;
class QStackedWidget;
class WidgetFlash;

class rBonusCheckWidgetTigger : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusCheckWidgetTigger(QWidget* parent = nullptr);
    ~rBonusCheckWidgetTigger() override;

    // Loads the red packet and shows the dialog (nothing for an empty id).
    void requestDetail(QString redPacketId);
    void showToast(QString text);

    const stRedPacketDetail& detail() const { return m_detail; }
    const stRedPacketAward& award() const { return m_award; }

    void onOpenClicked();
    void onThanksClicked();

private:
    void setDetail(const stRedPacketDetail& detail);
    void showAward(const stRedPacketAward& award);
    void setAwardImage();
    // Whether the signed-in user sent the red packet of the award.
    bool isOwnRedPacket() const;

    struct Form
    {
        QStackedWidget* stackedWidget = nullptr;
        WidgetFlash* page1 = nullptr;
        QWidget* page2 = nullptr;
        QPushButton* pushButton_open = nullptr;
        QLabel* label_text = nullptr;
        QLabel* label_anchor = nullptr;
        QPushButton* pushButton_close = nullptr;
        GIFLabel* label_logo = nullptr;
        QPushButton* pushButton_close2 = nullptr;
        QLabel* label_name2 = nullptr;
        QLabel* label_4 = nullptr;
        QPushButton* pushButton_send = nullptr;
        QLabel* label_image = nullptr;
        QLabel* label_gift = nullptr;
        QLabel* label_value = nullptr;
        GIFLabel* label_logo2 = nullptr;
    };
    void setupForm();

    Form ui;
    rToastWidget m_toast;
    stRedPacketDetail m_detail;
    stRedPacketAward m_award;
};
