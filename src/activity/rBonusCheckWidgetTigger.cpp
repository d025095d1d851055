#include "activity/rBonusCheckWidgetTigger.h"

#include "activity/RRedPacketShared.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "widgets/GIFLabel.h"
#include "widgets/OutsideText.h"
#include "widgets/WidgetFlash.h"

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

const QString kClose = QStringLiteral("image: url(:/Activity/Activity/bonus/close.png);\nborder:0;");

} // namespace

rBonusCheckWidgetTigger::rBonusCheckWidgetTigger(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    redpacket::setupGrabFrame(this, { ui.pushButton_close, ui.pushButton_close2 }, &m_toast);
    ui.stackedWidget->setCurrentWidget(ui.page1);
    connect(ui.pushButton_open, &QPushButton::clicked, this, &rBonusCheckWidgetTigger::onOpenClicked);
    connect(ui.pushButton_send, &QPushButton::clicked, this, &rBonusCheckWidgetTigger::onThanksClicked);
}

rBonusCheckWidgetTigger::~rBonusCheckWidgetTigger() = default;

void rBonusCheckWidgetTigger::setupForm()
{
    setObjectName(QStringLiteral("rBonusCheckWidgetTigger"));
    setWindowTitle(QStringLiteral("抢红包"));
    resize(324, 489);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    ui.stackedWidget = new QStackedWidget(this);
    ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui.stackedWidget->setGeometry(0, 0, 324, 489);
    ui.stackedWidget->setLineWidth(0);

    // The grab page, bottom to top.
    ui.page1 = new WidgetFlash;
    ui.page1->setObjectName(QStringLiteral("page1"));
    auto* background = plainLabel(ui.page1, "label_bg", QRect(25, 35, 271, 422),
        QStringLiteral("image: url(:/Activity/Activity/bonus/bg1.png);"));
    background->setScaledContents(true);
    ui.pushButton_open = button(ui.page1, "pushButton_open", QRect(125, 333, 71, 71),
        QStringLiteral("image: url(:/Activity/Activity/bonus/grab.png);\nborder:0;"));
    ui.label_text = plainLabel(ui.page1, "label_text", QRect(26, 403, 270, 51),
        QStringLiteral("font-size: 15px;\nfont-family: 微软雅黑;\ncolor: #FBE685;\nfont-weight: bold;\n"
                       "image: url(:/Activity/Activity/bonus/thxBg.png);"));
    ui.label_text->setAlignment(Qt::AlignCenter);
    ui.label_anchor = plainLabel(ui.page1, "label_anchor", QRect(63, 61, 201, 37),
        QStringLiteral("padding-top:4px;\nfont-size:12px;\ncolor:#FBF0BB;"));
    ui.label_anchor->setAlignment(Qt::AlignCenter);
    headLabel(ui.page1, "label_logo_1_2", QRect(126, 0, 70, 70),
        QStringLiteral("border-radius:35px;\nborder: 2px solid #FFF275;"));
    ui.pushButton_close = button(ui.page1, "pushButton_close", QRect(273, 24, 27, 27), kClose);
    ui.label_logo = headLabel(ui.page1, "label_logo", QRect(128, 2, 66, 66), QStringLiteral("border-radius:33px;"));
    ui.stackedWidget->addWidget(ui.page1);

    // The result page.
    ui.page2 = new QWidget;
    ui.page2->setObjectName(QStringLiteral("page2"));
    auto* rows = new QVBoxLayout(ui.page2);
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(ui.page2);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setFixedSize(359, 525);
    rows->addWidget(frame, 0, Qt::AlignHCenter);
    plainLabel(frame, "label", QRect(0, 0, 324, 489), QStringLiteral("image: url(:/Activity/Activity/bonus/bg2.png);"));
    ui.pushButton_close2 = button(frame, "pushButton_close2", QRect(150, 448, 24, 24), kClose);
    ui.label_name2 = plainLabel(
        frame, "label_name2", QRect(127, 158, 131, 20), QStringLiteral("font-size: 12px;\ncolor: #FFECC0;"));
    ui.label_name2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui.label_4
        = plainLabel(frame, "label_4", QRect(110, 120, 131, 30), QStringLiteral("font-size: 12px;\ncolor: #ED4015;"));
    auto* giftRow = new QFrame(frame);
    giftRow->setObjectName(QStringLiteral("frame_2"));
    giftRow->setGeometry(0, 208, 246, 20);
    giftRow->setLineWidth(0);
    auto* giftLayout = new QHBoxLayout(giftRow);
    giftLayout->setObjectName(QStringLiteral("horizontalLayout"));
    giftLayout->setSpacing(0);
    giftLayout->setContentsMargins(0, 0, 0, 0);
    ui.pushButton_send = button(frame, "pushButton_send", QRect(70, 380, 183, 27),
        QStringLiteral(
            "image: url(:/Activity/Activity/bonus/thxBg.png);\ncolor: #FFF2BF;\nfont-size: 14px;\nborder:0;"));
    ui.pushButton_send->setText(QStringLiteral("感谢老板"));
    headLabel(frame, "label_logo2_2_2", QRect(49, 115, 44, 44),
        QStringLiteral("border-radius:22px;\nborder: 2px solid #FC5B40;"));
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
    ui.stackedWidget->addWidget(ui.page2);
}

void rBonusCheckWidgetTigger::requestDetail(QString redPacketId)
{
    redpacket::fetchDetail(this, redPacketId, [this](const stRedPacketDetail& detail) { setDetail(detail); });
}

void rBonusCheckWidgetTigger::showToast(QString text)
{
    m_toast.showToast(text);
}

void rBonusCheckWidgetTigger::setDetail(const stRedPacketDetail& detail)
{
    m_detail = detail;
    redpacket::loadHead(ui.label_logo, detail.headUrl, 33);
    const QString sender = QFontMetrics(ui.label_anchor->font()).elidedText(detail.sender, Qt::ElideRight, 120);
    ui.label_anchor->setText(QStringLiteral("%1发出的红包").arg(sender));
    ui.label_4->setText(QStringLiteral("%1\n发出的红包").arg(sender));
    ui.pushButton_open->setStyleSheet(detail.canOpen
            ? QStringLiteral("border-image: url(:/Activity/Activity/bonus/grab.png);")
            : QStringLiteral("border-image: url(:/Activity/Activity/bonus/concernAndGet.png);"));
    ui.label_text->setText(detail.moral);
    raise();
    show();
    activateWindow();
}

void rBonusCheckWidgetTigger::onOpenClicked()
{
    redpacket::GrabAnswers answers;
    answers.award = [this](const stRedPacketAward& award) {
        showAward(award);
        ui.stackedWidget->setCurrentWidget(ui.page2);
    };
    answers.gone = [this] {
        ui.pushButton_open->setEnabled(false);
        ui.pushButton_open->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/bonus/sorry.png);"));
        ui.label_text->setText(QStringLiteral("很遗憾红包抢完了！"));
    };
    answers.toast = [this](const QString& text) { showToast(text); };
    redpacket::grab(this, ui.pushButton_open, m_detail, true, answers);
}

bool rBonusCheckWidgetTigger::isOwnRedPacket() const
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == m_award.senderId;
}

void rBonusCheckWidgetTigger::showAward(const stRedPacketAward& award)
{
    m_award = award;
    redpacket::loadHead(ui.label_logo2, award.headUrl, 21);
    ui.label_name2->setText(
        QFontMetrics(ui.label_anchor->font()).elidedText(award.sender, Qt::ElideRight, ui.label_name2->width()));
    setAwardImage();
    outsidetext::setPlain(ui.label_gift, award.giftName);
    ui.label_value->setText(QStringLiteral("价值%1钻石").arg(award.value));
    ui.pushButton_send->setText(isOwnRedPacket() ? QStringLiteral("确定") : QStringLiteral("感谢老板"));
}

void rBonusCheckWidgetTigger::setAwardImage()
{
    redpacket::loadAwardImage(ui.label_image, m_award);
}

void rBonusCheckWidgetTigger::onThanksClicked()
{
    // A packet without a thanks text sends no chat line.
    if (!isOwnRedPacket() && !m_award.text.isEmpty()) {
        m_award.text = QStringLiteral("@%1 ").arg(m_award.sender) + m_award.text;
        RLiveMgr::getInstance()
            ->sendRoomChatMsg(m_award.text, QStringList { m_award.senderId }, QStringList { m_award.sender })
            .fail([] {});
    }
    close();
}
