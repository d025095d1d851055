#include "activity/rBonusCheckWidget.h"

#include "activity/RRedPacketShared.h"
#include "live/manager/RLiveMgr.h"
#include "rutility/RRPromiseError.h"
#include "widgets/GIFLabel.h"
#include "widgets/OutsideText.h"

#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using redpacket::button;
using redpacket::headLabel;
using redpacket::plainLabel;

const QString kOpenFree = QStringLiteral("border-image: url(:/Activity/Activity/bonus_button_2.png);");
const QString kOpenFollow = QStringLiteral("border-image: url(:/Activity/Activity/bonus_button_1.png);");
const QString kOpenGone = QStringLiteral("border-image: url(:/Activity/Activity/bonus_button_3.png);");

} // namespace

rBonusCheckWidget::rBonusCheckWidget(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    redpacket::setupGrabFrame(this, { ui.pushButton_close, ui.pushButton_close2 }, &m_toast);
    ui.stackedWidget->setCurrentWidget(ui.page1);
    connect(ui.pushButton_open, &QPushButton::clicked, this, &rBonusCheckWidget::onOpenClicked);
    connect(ui.pushButton_send, &QPushButton::clicked, this, &rBonusCheckWidget::onThanksClicked);
}

rBonusCheckWidget::~rBonusCheckWidget() = default;

void rBonusCheckWidget::setupForm()
{
    setObjectName(QStringLiteral("rBonusCheckWidget"));
    setWindowTitle(QStringLiteral("抢红包"));
    resize(302, 390);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    ui.stackedWidget = new QStackedWidget(this);
    ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui.stackedWidget->setLineWidth(0);
    outer->addWidget(ui.stackedWidget);

    // The closed red packet, bottom to top.
    ui.page1 = new QWidget;
    ui.page1->setObjectName(QStringLiteral("page1"));
    ui.pushButton_close = button(ui.page1, "pushButton_close", QRect(139, 361, 24, 24),
        QStringLiteral("border-image: url(:/Activity/Activity/pk_box_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    ui.label_bg = plainLabel(ui.page1, "label_bg", QRect(0, 14, 302, 331), QString());
    ui.label_bg->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/bonus_bg.png")));
    ui.label_bg->setScaledContents(true);
    ui.label_logo = headLabel(ui.page1, "label_logo", QRect(116, 0, 70, 70));
    ui.pushButton_open = button(ui.page1, "pushButton_open", QRect(112, 144, 78, 78), kOpenFree);
    ui.label_anchor = plainLabel(ui.page1, "label_anchor", QRect(50, 82, 201, 37),
        QStringLiteral("border-image: url(:/Activity/Activity/bonus_bubble.png);\npadding-top:4px;\nfont-size:12px;"
                       "\ncolor:#FF0200;"));
    ui.label_anchor->setAlignment(Qt::AlignCenter);
    ui.frame_text = new QFrame(ui.page1);
    ui.frame_text->setObjectName(QStringLiteral("frame_text"));
    ui.frame_text->setGeometry(0, 235, 302, 71);
    ui.frame_text->setLineWidth(0);
    auto* textRows = new QVBoxLayout(ui.frame_text);
    textRows->setObjectName(QStringLiteral("verticalLayout"));
    textRows->setSpacing(8);
    textRows->setContentsMargins(0, 0, 0, 0);
    ui.label_focus
        = plainLabel(ui.frame_text, "label_focus", QRect(), QStringLiteral("font-size:10px;\ncolor:#E7CC70;"));
    ui.label_focus->setAlignment(Qt::AlignCenter);
    ui.label_text = plainLabel(
        ui.frame_text, "label_text", QRect(), QStringLiteral("font-size:18px;\ncolor:white;\nfont-weight:bold;"));
    ui.label_text->setAlignment(Qt::AlignCenter);
    textRows->addWidget(ui.label_focus);
    textRows->addWidget(ui.label_text);
    textRows->addStretch(1);
    ui.stackedWidget->addWidget(ui.page1);

    // The award.
    ui.page2 = new QWidget;
    ui.page2->setObjectName(QStringLiteral("page2"));
    auto* awardRows = new QVBoxLayout(ui.page2);
    awardRows->setObjectName(QStringLiteral("verticalLayout_3"));
    awardRows->setSpacing(0);
    awardRows->setContentsMargins(0, 0, 0, 0);
    ui.frame = new QFrame(ui.page2);
    ui.frame->setObjectName(QStringLiteral("frame"));
    ui.frame->setLineWidth(0);
    ui.frame->setFixedSize(246, 342);
    awardRows->addWidget(ui.frame, 0, Qt::AlignHCenter);
    auto* background = plainLabel(ui.frame, "label", QRect(0, 0, 246, 342), QString());
    background->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/bonus_bg1.png")));
    auto* caption = plainLabel(ui.frame, "label_2", QRect(29, 77, 187, 16), QString());
    caption->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/gxnhd.png")));
    ui.pushButton_close2 = button(ui.frame, "pushButton_close2", QRect(208, 17, 20, 20),
        QStringLiteral("border-image: url(:/Activity/Activity/icon_gb2.png);"));
    ui.label_logo2 = headLabel(ui.frame, "label_logo2", QRect(23, 21, 44, 44));
    ui.label_name2 = plainLabel(
        ui.frame, "label_name2", QRect(79, 28, 120, 20), QStringLiteral("font-size: 12px;\ncolor: #232323;"));
    ui.label_name2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* sent
        = plainLabel(ui.frame, "label_4", QRect(79, 46, 120, 12), QStringLiteral("font-size: 12px;\ncolor: #232323;"));
    sent->setText(QStringLiteral("发出的红包"));
    ui.label_image = plainLabel(ui.frame, "label_image", QRect(88, 132, 70, 70), QString());
    ui.label_image->setAlignment(Qt::AlignCenter);
    ui.label_image->setScaledContents(true);
    auto* giftRow = new QFrame(ui.frame);
    giftRow->setObjectName(QStringLiteral("frame_2"));
    giftRow->setGeometry(0, 208, 246, 20);
    giftRow->setLineWidth(0);
    auto* giftLayout = new QHBoxLayout(giftRow);
    giftLayout->setObjectName(QStringLiteral("horizontalLayout"));
    giftLayout->setSpacing(0);
    giftLayout->setContentsMargins(0, 0, 0, 0);
    ui.label_gift = plainLabel(giftRow, "label_gift", QRect(),
        QStringLiteral(
            "background:#FFEAD9;\nborder-radius:9px;\nfont-size:11px;\ncolor:#A14112;\npadding:3px 20px 3px 20px;"));
    giftLayout->addWidget(ui.label_gift, 0, Qt::AlignHCenter);
    ui.label_value = plainLabel(
        ui.frame, "label_value", QRect(0, 233, 246, 14), QStringLiteral("font-size: 11px;\ncolor: #A14112;"));
    ui.label_value->setAlignment(Qt::AlignCenter);
    ui.pushButton_send = button(ui.frame, "pushButton_send", QRect(66, 285, 114, 32),
        QStringLiteral(
            "font-size:14px;\ncolor:#FF0000;\nbackground:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFDF9, "
            "stop:1 #FFE6B8);\nborder:1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFAD6E, stop:1 "
            "#FFF8E5);\nborder-radius:16px;"));
    ui.pushButton_send->setText(QStringLiteral("感谢老板"));
    ui.stackedWidget->addWidget(ui.page2);
}

void rBonusCheckWidget::requestDetail(QString redPacketId)
{
    redpacket::fetchDetail(this, redPacketId, [this](const stRedPacketDetail& detail) { setDetail(detail); });
}

void rBonusCheckWidget::showToast(QString text)
{
    m_toast.showToast(text);
}

void rBonusCheckWidget::setDetail(stRedPacketDetail detail)
{
    m_detail = detail;
    redpacket::loadHead(ui.label_logo, detail.headUrl, 70, 2);
    const QString sender = QFontMetrics(ui.label_anchor->font()).elidedText(detail.sender, Qt::ElideRight, 120);
    ui.label_anchor->setText(QStringLiteral("%1发出的红包").arg(sender));
    if (detail.canOpen) {
        ui.label_focus->hide();
        ui.pushButton_open->setStyleSheet(kOpenFree);
    } else {
        ui.label_focus->setText(QStringLiteral("关注%1即可领取").arg(detail.anchor));
        ui.label_focus->show();
        ui.pushButton_open->setStyleSheet(kOpenFollow);
    }
    ui.label_text->setText(detail.moral);
    raise();
    show();
    activateWindow();
}

void rBonusCheckWidget::onOpenClicked()
{
    redpacket::GrabAnswers answers;
    answers.award = [this](const stRedPacketAward& award) {
        showAward(award);
        ui.stackedWidget->setCurrentWidget(ui.page2);
    };
    answers.gone = [this] {
        ui.label_focus->hide();
        ui.pushButton_open->setEnabled(false);
        ui.pushButton_open->setStyleSheet(kOpenGone);
        ui.label_text->setText(QStringLiteral("很遗憾红包抢完了！"));
    };
    answers.toast = [this](const QString& text) { showToast(text); };
    redpacket::grab(this, ui.pushButton_open, m_detail, false, answers);
}

void rBonusCheckWidget::showAward(stRedPacketAward award)
{
    m_award = award;
    redpacket::loadHead(ui.label_logo2, award.headUrl, 44);
    ui.label_name2->setText(
        QFontMetrics(ui.label_anchor->font()).elidedText(award.sender, Qt::ElideRight, ui.label_name2->width()));
    setAwardImage();
    outsidetext::setPlain(ui.label_gift, award.giftName);
    ui.label_value->setText(QStringLiteral("价值%1钻石").arg(award.value));
}

void rBonusCheckWidget::setAwardImage()
{
    redpacket::loadAwardImage(ui.label_image, m_award);
}

void rBonusCheckWidget::onThanksClicked()
{
    // A packet without a thanks text sends no chat line.
    if (!m_award.text.isEmpty()) {
        RLiveMgr::getInstance()->sendRoomChatMsg(m_award.text, QStringList(), QStringList()).fail([] {});
    }
    close();
}
