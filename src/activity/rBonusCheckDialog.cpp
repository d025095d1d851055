/*
 * Runs one red packet from its closed page to the thanks. The constructor makes the page stack,
 * the look's constructor then fills ui and adds its pages, and finishForm wires the result, so it
 * has to come last. After that requestDetail leads to setDetail, which shows the dialog, a click
 * on the open button leads to showAward and the second page, and the thanks button ends it.
 * m_detail feeds the grab, while m_award feeds the award page and the thanks.
 */
#include "activity/rBonusCheckDialog.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/GIFLabel.h"
#include "widgets/OutsideText.h"
#include "widgets/Present.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

rBonusCheckDialog::rBonusCheckDialog(const char* name, const QSize& size, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QLatin1String(name));
    resize(size);
    setWindowTitle(QStringLiteral("抢红包"));
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    // Made here because the look's constructor body, which runs afterwards, already places the
    // stack and adds pages to it.
    ui.stackedWidget = new QStackedWidget(this);
    ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui.stackedWidget->setLineWidth(0);
}

rBonusCheckDialog::~rBonusCheckDialog() = default;

QFrame* rBonusCheckDialog::addAwardPage(const QSize& frameSize)
{
    // Created without a parent; adding it to the stack below hands over the ownership.
    ui.page2 = new QWidget;
    ui.page2->setObjectName(QStringLiteral("page2"));
    auto* rows = new QVBoxLayout(ui.page2);
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(ui.page2);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setFixedSize(frameSize);
    rows->addWidget(frame, 0, Qt::AlignHCenter);
    ui.stackedWidget->addWidget(ui.page2);
    return frame;
}

QHBoxLayout* rBonusCheckDialog::addGiftRow(QFrame* frame)
{
    auto* giftRow = new QFrame(frame);
    giftRow->setObjectName(QStringLiteral("frame_2"));
    // Fixed coordinates within the award frame: the row covers y 208 to 228 and is 246 wide, the
    // width of the first look's frame.
    giftRow->setGeometry(0, 208, 246, 20);
    giftRow->setLineWidth(0);
    auto* giftLayout = new QHBoxLayout(giftRow);
    giftLayout->setObjectName(QStringLiteral("horizontalLayout"));
    giftLayout->setSpacing(0);
    giftLayout->setContentsMargins(0, 0, 0, 0);
    return giftLayout;
}

void rBonusCheckDialog::finishForm()
{
    // Both close buttons, the open button and the thanks button must exist by now; the connections
    // below use them without a null check.
    redpacket::setupGrabFrame(this, { ui.pushButton_close, ui.pushButton_close2 }, &m_toast);
    ui.stackedWidget->setCurrentWidget(ui.page1);
    connect(ui.pushButton_open, &QPushButton::clicked, this, &rBonusCheckDialog::onOpenClicked);
    connect(ui.pushButton_send, &QPushButton::clicked, this, &rBonusCheckDialog::onThanksClicked);
}

void rBonusCheckDialog::requestDetail(QString redPacketId)
{
    redpacket::fetchDetail(this, redPacketId, [this](const stRedPacketDetail& detail) { setDetail(detail); });
}

void rBonusCheckDialog::showToast(QString text)
{
    m_toast.showToast(text);
}

void rBonusCheckDialog::setDetail(const stRedPacketDetail& detail)
{
    m_detail = detail;
    redpacket::loadHead(ui.label_logo, detail.headUrl, m_look.headRadius, m_look.headBorder);
    // The name alone is cut to 120 pixels, before the suffix is added, so a long name never pushes
    // "发出的红包" out of the text.
    const QString sender = QFontMetrics(ui.label_anchor->font()).elidedText(detail.sender, Qt::ElideRight, 120);
    ui.label_anchor->setText(QStringLiteral("%1发出的红包").arg(sender));
    if (ui.label_4) {
        ui.label_4->setText(QStringLiteral("%1\n发出的红包").arg(sender));
    }
    ui.pushButton_open->setStyleSheet(detail.canOpen ? m_look.openFree : m_look.openFollow);
    // A packet that can be opened at once hides the follow line; otherwise the line names the
    // anchor to follow. A look without the line skips both branches.
    if (ui.label_focus && detail.canOpen) {
        ui.label_focus->hide();
    } else if (ui.label_focus) {
        ui.label_focus->setText(QStringLiteral("关注%1即可领取").arg(detail.anchor));
        ui.label_focus->show();
    }
    ui.label_text->setText(detail.moral);
    // Presented last, so the dialog comes up with its texts and button already set.
    peltra::present(this);
}

void rBonusCheckDialog::onOpenClicked()
{
    redpacket::GrabAnswers answers;
    // The award page is filled before the stack turns to it.
    answers.award = [this](const stRedPacketAward& award) {
        showAward(award);
        ui.stackedWidget->setCurrentWidget(ui.page2);
    };
    answers.gone = [this] {
        if (ui.label_focus) {
            ui.label_focus->hide();
        }
        // A disabled button emits no clicks, so an empty packet cannot be grabbed again from here.
        ui.pushButton_open->setEnabled(false);
        ui.pushButton_open->setStyleSheet(m_look.openGone);
        ui.label_text->setText(QStringLiteral("很遗憾红包抢完了！"));
    };
    answers.toast = [this](const QString& text) { showToast(text); };
    redpacket::grab(this, ui.pushButton_open, m_detail, m_look.thanksTheSender, answers);
}

bool rBonusCheckDialog::isOwnRedPacket() const
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == m_award.senderId;
}

void rBonusCheckDialog::showAward(const stRedPacketAward& award)
{
    // Stored first: the award picture and isOwnRedPacket below both read m_award.
    m_award = award;
    redpacket::loadHead(ui.label_logo2, award.headUrl, m_look.awardHeadRadius);
    ui.label_name2->setText(
        QFontMetrics(ui.label_anchor->font()).elidedText(award.sender, Qt::ElideRight, ui.label_name2->width()));
    redpacket::loadAwardImage(ui.label_image, m_award);
    outsidetext::setPlain(ui.label_gift, award.giftName);
    ui.label_value->setText(QStringLiteral("价值%1钻石").arg(award.value));
    // In the other look the button keeps the caption its form gave it.
    if (m_look.thanksTheSender) {
        ui.pushButton_send->setText(isOwnRedPacket() ? QStringLiteral("确定") : QStringLiteral("感谢老板"));
    }
}

void rBonusCheckDialog::onThanksClicked()
{
    // A packet without a thanks text sends no chat line.
    if (m_award.text.isEmpty()) {
        close();
        return;
    }
    if (!m_look.thanksTheSender) {
        // The empty lists mean no one is mentioned. A failed send is ignored, and the dialog
        // closes without waiting for the answer.
        RLiveMgr::getInstance()->sendRoomChatMsg(m_award.text, QStringList(), QStringList()).fail([] {});
    } else if (!isOwnRedPacket()) {
        // The mention uses the full name, not the shortened one on the page: sender "abc" and text
        // "hi" send "@abc hi", with the id and the name passed alongside. The user's own packet
        // matches neither branch and just closes.
        m_award.text = QStringLiteral("@%1 ").arg(m_award.sender) + m_award.text;
        RLiveMgr::getInstance()
            ->sendRoomChatMsg(m_award.text, QStringList { m_award.senderId }, QStringList { m_award.sender })
            .fail([] {});
    }
    close();
}
