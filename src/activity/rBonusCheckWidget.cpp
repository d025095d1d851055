/*
 * Builds the first look's form: a closed packet page and an award page, both placed by fixed
 * coordinates on their pictures. The base constructor has already made the page stack, so the body
 * only lays it out, fills the parts in ui and ends with finishForm, which needs the buttons to
 * exist. Everything after that, from loading to thanking, runs in the base class through those
 * parts.
 */
#include "activity/rBonusCheckWidget.h"

#include "widgets/GIFLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using redpacket::button;
using redpacket::headLabel;
using redpacket::plainLabel;

// The three states of the open button. The free one also dresses the button until the detail
// arrives and picks between free and follow.
const QString kOpenFree = QStringLiteral("border-image: url(:/Activity/Activity/bonus_button_2.png);");
const QString kOpenFollow = QStringLiteral("border-image: url(:/Activity/Activity/bonus_button_1.png);");
const QString kOpenGone = QStringLiteral("border-image: url(:/Activity/Activity/bonus_button_3.png);");

} // namespace

rBonusCheckWidget::rBonusCheckWidget(QWidget* parent)
    // The look: the open button free, follow first and gone; the heads' radii
    // and the closed packet's head border; thanks without a mention.
    : rBonusCheckDialog(
        "rBonusCheckWidget", QSize(302, 390), { kOpenFree, kOpenFollow, kOpenGone, 70, 2, 44, false }, parent)
{
    // The layout stretches the stack over the whole 302 by 390 window.
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ui.stackedWidget);

    // The closed red packet, bottom to top.
    ui.page1 = new QWidget;
    ui.page1->setObjectName(QStringLiteral("page1"));
    ui.pushButton_close = button(ui.page1, "pushButton_close", QRect(139, 361, 24, 24),
        QStringLiteral("border-image: url(:/Activity/Activity/pk_box_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    // Siblings created later lie on top, so the packet comes before the head, the open button and
    // the texts that overlap it. The head covers y 0 to 70 while the packet starts at y 14, which
    // makes the head stick out over its upper edge.
    auto* packet = plainLabel(ui.page1, "label_bg", QRect(0, 14, 302, 331), QString());
    packet->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/bonus_bg.png")));
    packet->setScaledContents(true);
    // Centred by its numbers: 116 + 70 + 116 gives the page width of 302. The open button does the
    // same with 112 + 78 + 112, so a new size needs a new x.
    ui.label_logo = headLabel(ui.page1, "label_logo", QRect(116, 0, 70, 70));
    ui.pushButton_open = button(ui.page1, "pushButton_open", QRect(112, 144, 78, 78), kOpenFree);
    ui.label_anchor = plainLabel(ui.page1, "label_anchor", QRect(50, 82, 201, 37),
        QStringLiteral("border-image: url(:/Activity/Activity/bonus_bubble.png);\npadding-top:4px;\nfont-size:12px;"
                       "\ncolor:#FF0200;"));
    ui.label_anchor->setAlignment(Qt::AlignCenter);
    auto* textFrame = new QFrame(ui.page1);
    textFrame->setObjectName(QStringLiteral("frame_text"));
    textFrame->setGeometry(0, 235, 302, 71);
    textFrame->setLineWidth(0);
    // A layout rather than fixed positions, because the follow line may be hidden: a hidden label
    // takes no room, and the blessing moves up into its place.
    auto* textRows = new QVBoxLayout(textFrame);
    textRows->setObjectName(QStringLiteral("verticalLayout"));
    textRows->setSpacing(8);
    textRows->setContentsMargins(0, 0, 0, 0);
    // The empty rectangle is fine here, as the layout sets the position and size.
    ui.label_focus = plainLabel(textFrame, "label_focus", QRect(), QStringLiteral("font-size:10px;\ncolor:#E7CC70;"));
    ui.label_focus->setAlignment(Qt::AlignCenter);
    ui.label_text = plainLabel(
        textFrame, "label_text", QRect(), QStringLiteral("font-size:18px;\ncolor:white;\nfont-weight:bold;"));
    ui.label_text->setAlignment(Qt::AlignCenter);
    textRows->addWidget(ui.label_focus);
    textRows->addWidget(ui.label_text);
    // Takes the spare height, keeping the lines together at the top of the frame.
    textRows->addStretch(1);
    ui.stackedWidget->addWidget(ui.page1);

    // The award.
    QFrame* frame = addAwardPage(QSize(246, 342));
    // The background is created first so that the other parts of the award page lie above it.
    auto* background = plainLabel(frame, "label", QRect(0, 0, 246, 342), QString());
    background->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/bonus_bg1.png")));
    auto* caption = plainLabel(frame, "label_2", QRect(29, 77, 187, 16), QString());
    caption->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/gxnhd.png")));
    ui.pushButton_close2 = button(frame, "pushButton_close2", QRect(208, 17, 20, 20),
        QStringLiteral("border-image: url(:/Activity/Activity/icon_gb2.png);"));
    ui.label_logo2 = headLabel(frame, "label_logo2", QRect(23, 21, 44, 44));
    // The width of 120 is also the limit showAward shortens the sender's name to; changing it here
    // changes the cut.
    ui.label_name2
        = plainLabel(frame, "label_name2", QRect(79, 28, 120, 20), QStringLiteral("font-size: 12px;\ncolor: #232323;"));
    ui.label_name2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Named label_4 but kept out of ui.label_4, which stays null in this look. The caption is
    // fixed, and setDetail therefore leaves it alone.
    auto* sent
        = plainLabel(frame, "label_4", QRect(79, 46, 120, 12), QStringLiteral("font-size: 12px;\ncolor: #232323;"));
    sent->setText(QStringLiteral("发出的红包"));
    ui.label_image = plainLabel(frame, "label_image", QRect(88, 132, 70, 70), QString());
    ui.label_image->setAlignment(Qt::AlignCenter);
    // The gift picture is stretched to the 70 by 70 label whatever its own size.
    ui.label_image->setScaledContents(true);
    QHBoxLayout* giftLayout = addGiftRow(frame);
    // The label has to be a child of the row's frame, which the layout returns as its parent
    // widget. Centred in the row, it is as wide as its text and padding, so the coloured pill
    // follows the length of the gift's name.
    ui.label_gift = plainLabel(giftLayout->parentWidget(), "label_gift", QRect(),
        QStringLiteral(
            "background:#FFEAD9;\nborder-radius:9px;\nfont-size:11px;\ncolor:#A14112;\npadding:3px 20px 3px 20px;"));
    giftLayout->addWidget(ui.label_gift, 0, Qt::AlignHCenter);
    ui.label_value
        = plainLabel(frame, "label_value", QRect(0, 233, 246, 14), QStringLiteral("font-size: 11px;\ncolor: #A14112;"));
    ui.label_value->setAlignment(Qt::AlignCenter);
    // The radius of 16 is half the height of 32, which makes the ends round; the two change
    // together.
    ui.pushButton_send = button(frame, "pushButton_send", QRect(66, 285, 114, 32),
        QStringLiteral(
            "font-size:14px;\ncolor:#FF0000;\nbackground:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFDF9, "
            "stop:1 #FFE6B8);\nborder:1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFAD6E, stop:1 "
            "#FFF8E5);\nborder-radius:16px;"));
    // This caption stays for every award, since showAward rewrites it only in a look that thanks
    // the sender.
    ui.pushButton_send->setText(QStringLiteral("感谢老板"));
    finishForm();
}
