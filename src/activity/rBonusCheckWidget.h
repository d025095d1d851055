// The grab-red-packet dialog: the closed red packet with its sender, blessing
// and open button (following the anchor first when the packet asks for it),
// then the award page with a thanks line for the room chat. Made per red
// packet by the live window; shown once the detail has arrived.
#pragma once

#include "activity/RRedPacketShared.h"
#include "widgets/rToastWidget.h"

#include <QPoint>
#include <QWidget>

class GIFLabel;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

class rBonusCheckWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusCheckWidget(QWidget* parent = nullptr);
    ~rBonusCheckWidget() override;

    // Loads the red packet and shows the dialog (nothing for an empty id).
    void requestDetail(QString redPacketId);
    void showToast(QString text);

    const stRedPacketDetail& detail() const { return m_detail; }
    const stRedPacketAward& award() const { return m_award; }

    void onOpenClicked();
    void onThanksClicked();

private:
    void setDetail(stRedPacketDetail detail);
    void showAward(stRedPacketAward award);
    void setAwardImage();

    struct Form
    {
        QStackedWidget* stackedWidget = nullptr;
        QWidget* page1 = nullptr;
        QWidget* page2 = nullptr;
        QLabel* label_bg = nullptr;
        GIFLabel* label_logo = nullptr;
        QLabel* label_anchor = nullptr;
        QPushButton* pushButton_open = nullptr;
        QFrame* frame_text = nullptr;
        QLabel* label_focus = nullptr;
        QLabel* label_text = nullptr;
        QPushButton* pushButton_close = nullptr;
        QFrame* frame = nullptr;
        QPushButton* pushButton_close2 = nullptr;
        GIFLabel* label_logo2 = nullptr;
        QLabel* label_name2 = nullptr;
        QLabel* label_image = nullptr;
        QLabel* label_gift = nullptr;
        QLabel* label_value = nullptr;
        QPushButton* pushButton_send = nullptr;
    };
    void setupForm();

    Form ui;
    rToastWidget m_toast;
    stRedPacketDetail m_detail;
    stRedPacketAward m_award;
};
