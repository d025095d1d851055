// The grab-red-packet dialog behind its two looks (rBonusCheckWidget and
// rBonusCheckWidgetTigger): loads the packet and shows it, grabs it (the
// follow of the anchor first when the packet asks for it), shows the award
// and thanks the sender in the room chat. Each look builds its own form into
// the parts below and says how its open button and its heads look and how it
// thanks; the dialog does the rest once.
#pragma once

#include "activity/RRedPacketShared.h"
#include "widgets/rToastWidget.h"

#include <QSize>
#include <QString>
#include <QWidget>

class GIFLabel;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

class rBonusCheckDialog : public QWidget
{
    Q_OBJECT
public:
    ~rBonusCheckDialog() override;

    // Loads the red packet and shows the dialog (nothing for an empty id).
    void requestDetail(QString redPacketId);
    void showToast(QString text);

    const stRedPacketDetail& detail() const { return m_detail; }
    const stRedPacketAward& award() const { return m_award; }

    void onOpenClicked();
    void onThanksClicked();

protected:
    // What differs between the looks beyond their forms.
    struct Look
    {
        QString openFree; // the open button of a packet anyone may grab
        QString openFollow; // of a packet that asks for the follow first
        QString openGone; // of a packet all gone
        int headRadius = 0; // the sender's head on the closed packet
        int headBorder = -1;
        int awardHeadRadius = 0; // and on the award page
        // The award names its sender: the thanks mention the sender, and the
        // sender of the packet is only shown "确定", which thanks no one.
        bool thanksTheSender = false;
    };

    // The parts of a look's form the grab fills; a look without a follow line
    // (label_focus) or a sender line under the head (label_4) leaves it null.
    struct Parts
    {
        QStackedWidget* stackedWidget = nullptr; // made by the dialog
        QWidget* page1 = nullptr;
        QWidget* page2 = nullptr;
        GIFLabel* label_logo = nullptr;
        QLabel* label_anchor = nullptr;
        QLabel* label_4 = nullptr;
        QLabel* label_focus = nullptr;
        QLabel* label_text = nullptr;
        QPushButton* pushButton_open = nullptr;
        QPushButton* pushButton_close = nullptr;
        QPushButton* pushButton_close2 = nullptr;
        GIFLabel* label_logo2 = nullptr;
        QLabel* label_name2 = nullptr;
        QLabel* label_image = nullptr;
        QLabel* label_gift = nullptr;
        QLabel* label_value = nullptr;
        QPushButton* pushButton_send = nullptr;
    };

    // Names and sizes the dialog (titled "抢红包", in its font) and makes the
    // empty page stack.
    rBonusCheckDialog(const char* name, const QSize& size, const Look& look, QWidget* parent);
    // The award page ("page2", added to the stack): its column
    // ("verticalLayout_3") with the centred "frame" of the given size that
    // the look fills; returns the frame.
    QFrame* addAwardPage(const QSize& frameSize);
    // The row in the award frame the gift's name may be centred in
    // ("frame_2", laid out by "horizontalLayout").
    static QHBoxLayout* addGiftRow(QFrame* frame);
    // Once the look has built its form and sized the dialog: the frame, the
    // closed packet first, and the buttons wired.
    void finishForm();

    Parts ui;

private:
    void setDetail(const stRedPacketDetail& detail);
    void showAward(const stRedPacketAward& award);
    // Whether the signed-in user sent the red packet of the award.
    bool isOwnRedPacket() const;

    const Look m_look;
    rToastWidget m_toast;
    stRedPacketDetail m_detail;
    stRedPacketAward m_award;
};
