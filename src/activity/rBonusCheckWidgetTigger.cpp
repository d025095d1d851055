/*
 * Builds the second look's form on its own pictures, with the pages in fixed coordinates and the
 * later widgets lying over the earlier ones. It fills the same ui parts as the first look, so the
 * base class runs the grab unchanged, except that it has no follow line and leaves label_focus
 * null. Its look sets thanksTheSender, which makes the thanks mention the sender and changes the
 * button for the user's own packet. finishForm comes last because it connects the buttons made
 * here.
 */
#include "activity/rBonusCheckWidgetTigger.h"

#include "widgets/GIFLabel.h"
#include "widgets/WidgetFlash.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using redpacket::button;
using redpacket::headLabel;
using redpacket::plainLabel;

// Shared by the close buttons of both pages.
const QString kClose = QStringLiteral("image: url(:/Activity/Activity/bonus/close.png);\nborder:0;");

} // namespace

rBonusCheckWidgetTigger::rBonusCheckWidgetTigger(QWidget* parent)
    // The look: the open button free, follow first and gone; the heads' radii
    // (no border); the thanks mention the sender.
    : rBonusCheckDialog("rBonusCheckWidgetTigger", QSize(324, 489),
        { QStringLiteral("border-image: url(:/Activity/Activity/bonus/grab.png);"),
            QStringLiteral("border-image: url(:/Activity/Activity/bonus/concernAndGet.png);"),
            QStringLiteral("border-image: url(:/Activity/Activity/bonus/sorry.png);"), 33, -1, 21, true },
        parent)
{
    // No layout holds the stack, so it has the window's size by these numbers and does not follow
    // a resize.
    ui.stackedWidget->setGeometry(0, 0, 324, 489);

    // The grab page, bottom to top.
    ui.page1 = new WidgetFlash;
    ui.page1->setObjectName(QStringLiteral("page1"));
    // The page's background goes in first; created later, it would cover the button and the texts.
    auto* background = plainLabel(ui.page1, "label_bg", QRect(25, 35, 271, 422),
        QStringLiteral("image: url(:/Activity/Activity/bonus/bg1.png);"));
    background->setScaledContents(true);
    // This style lasts until the detail arrives, when setDetail replaces it with the free or the
    // follow style of the look.
    ui.pushButton_open = button(ui.page1, "pushButton_open", QRect(125, 333, 71, 71),
        QStringLiteral("image: url(:/Activity/Activity/bonus/grab.png);\nborder:0;"));
    ui.label_text = plainLabel(ui.page1, "label_text", QRect(26, 403, 270, 51),
        QStringLiteral("font-size: 15px;\nfont-family: 微软雅黑;\ncolor: #FBE685;\nfont-weight: bold;\n"
                       "image: url(:/Activity/Activity/bonus/thxBg.png);"));
    ui.label_text->setAlignment(Qt::AlignCenter);
    ui.label_anchor = plainLabel(ui.page1, "label_anchor", QRect(63, 61, 201, 37),
        QStringLiteral("padding-top:4px;\nfont-size:12px;\ncolor:#FBF0BB;"));
    ui.label_anchor->setAlignment(Qt::AlignCenter);
    // A ring without a picture, made before the head that lies on it. With its border of 2 the 70
    // pixel ring leaves 66 inside, so the head sits at 126 + 2 = 128 and 0 + 2 = 2. Moving one
    // means moving the other.
    headLabel(ui.page1, "label_logo_1_2", QRect(126, 0, 70, 70),
        QStringLiteral("border-radius:35px;\nborder: 2px solid #FFF275;"));
    ui.pushButton_close = button(ui.page1, "pushButton_close", QRect(273, 24, 27, 27), kClose);
    ui.label_logo = headLabel(ui.page1, "label_logo", QRect(128, 2, 66, 66), QStringLiteral("border-radius:33px;"));
    ui.stackedWidget->addWidget(ui.page1);

    // The result page.
    QFrame* frame = addAwardPage(QSize(359, 525));
    plainLabel(frame, "label", QRect(0, 0, 324, 489), QStringLiteral("image: url(:/Activity/Activity/bonus/bg2.png);"));
    ui.pushButton_close2 = button(frame, "pushButton_close2", QRect(150, 448, 24, 24), kClose);
    ui.label_name2 = plainLabel(
        frame, "label_name2", QRect(127, 158, 131, 20), QStringLiteral("font-size: 12px;\ncolor: #FFECC0;"));
    ui.label_name2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Filled by setDetail from the packet, before anything is grabbed, and not by showAward. Its
    // text has two lines, the sender's name and "发出的红包", hence the height of 30.
    ui.label_4
        = plainLabel(frame, "label_4", QRect(110, 120, 131, 30), QStringLiteral("font-size: 12px;\ncolor: #ED4015;"));
    addGiftRow(frame);
    ui.pushButton_send = button(frame, "pushButton_send", QRect(70, 380, 183, 27),
        QStringLiteral(
            "image: url(:/Activity/Activity/bonus/thxBg.png);\ncolor: #FFF2BF;\nfont-size: 14px;\nborder:0;"));
    // Only the first caption: showAward sets it again for each award, to "确定" when the signed-in
    // user sent the packet.
    ui.pushButton_send->setText(QStringLiteral("感谢老板"));
    // The award page's ring works like the one on the grab page: 44 less a border of 2 on each
    // side leaves 40, the size of label_logo2 at (51, 117). That head is created further down and
    // so lies on top.
    headLabel(frame, "label_logo2_2_2", QRect(49, 115, 44, 44),
        QStringLiteral("border-radius:22px;\nborder: 2px solid #FC5B40;"));
    // Centred on the 324 wide background: 128 + 68 + 128.
    ui.label_image = plainLabel(frame, "label_image", QRect(128, 245, 68, 68), QString());
    ui.label_image->setScaledContents(true);
    ui.label_image->setAlignment(Qt::AlignCenter);
    ui.label_gift = plainLabel(
        frame, "label_gift", QRect(49, 340, 230, 20), QStringLiteral("color:white;\n\nfont-size: 11px;\n "));
    ui.label_gift->setAlignment(Qt::AlignCenter);
    ui.label_value = plainLabel(
        frame, "label_value", QRect(49, 356, 226, 20), QStringLiteral("font-size: 11px;\ncolor: #ffffff;"));
    ui.label_value->setAlignment(Qt::AlignCenter);
    ui.label_logo2 = headLabel(frame, "label_logo2", QRect(51, 117, 40, 40), QStringLiteral("border-radius:20px;"));
    auto* congratulation
        = plainLabel(frame, "label_2", QRect(123, 177, 85, 16), QStringLiteral("font-size:16px;\ncolor:#f13510;\n"));
    congratulation->setText(QStringLiteral("恭喜您获得"));
    finishForm();
}
