/*
 * Shows one gift and its ticket count and reports clicks and edits, each tagged with the row's id
 * so that the receiver can tell rows apart. The row does not choose a gift itself: it emits
 * sigOpenSelect, and the choice comes back through sltSelectGift().
 */
#include "room/vote/rVoteAnchorAddGiftItem.h"

#include "rglobal/RGiftListMgr.h"

#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

rVoteAnchorAddGiftItem::rVoteAnchorAddGiftItem(qulonglong id, const QString& giftId, int ticket, QWidget* parent)
    : QWidget(parent)
    , m_id(id)
    , m_giftId(giftId)
{
    setObjectName(QStringLiteral("rVoteAnchorAddGiftItem"));
    resize(296, 104);
    setFixedHeight(104);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 296, 104);
    frame->setStyleSheet(QStringLiteral(
        "#frame{background:#F1F0FF;border:none;}QLabel{font-size:16px;font-family:微软雅黑;color:#222222;}"
        "QPushButton{font-size:16px;font-family:微软雅黑;color:#222222;background:transparent;border:none;"
        "text-align:right;}"
        "QLineEdit{font-size:14px;font-weight:bold;font-family:微软雅黑;background:#FBFAFF;border:1px solid #222222;"
        "border-radius:4px;}"));
    auto* label = new QLabel(QStringLiteral("刷票礼物"), frame);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(1, 0, 91, 52);
    pushButton_gift = new QPushButton(QStringLiteral("请选择礼物"), frame);
    pushButton_gift->setObjectName(QStringLiteral("pushButton_gift"));
    pushButton_gift->setGeometry(70, 0, 200, 52);
    pushButton_gift->setIconSize(QSize(30, 30));
    pushButton_gift->setFocusPolicy(Qt::NoFocus);
    pushButton_gift->setCursor(Qt::PointingHandCursor);
    auto* more = new QLabel(frame);
    more->setObjectName(QStringLiteral("label_3"));
    more->setGeometry(273, 19, 16, 16);
    more->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/more.png);"));
    auto* ticketLabel = new QLabel(QStringLiteral("礼物增加的票数"), frame);
    ticketLabel->setObjectName(QStringLiteral("label_2"));
    ticketLabel->setGeometry(1, 52, 181, 52);
    lineEdit_gift = new QLineEdit(frame);
    lineEdit_gift->setObjectName(QStringLiteral("lineEdit_gift"));
    lineEdit_gift->setGeometry(204, 66, 84, 26);
    lineEdit_gift->setPlaceholderText(QStringLiteral("输入票数"));
    lineEdit_gift->setAlignment(Qt::AlignCenter);
    // While typing, the validator lets unfinished input such as an empty field or a single 0
    // through, so the handler below still has to remove leading zeros.
    lineEdit_gift->setValidator(new QIntValidator(1, 9999, this));
    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(0, 103, 296, 1);
    line->setStyleSheet(QStringLiteral("background: #222222;"));
    connect(lineEdit_gift, &QLineEdit::textChanged, this, [this](const QString& text) {
        int zeros = 0;
        while (zeros < text.size() && text.at(zeros) == QLatin1Char('0'))
            ++zeros;
        const QString stripped = text.mid(zeros);
        // setText() runs this handler again, and the nested call ends there because nothing is
        // left to strip. For "007" the signal is therefore emitted twice, both times with "7".
        if (stripped != text)
            lineEdit_gift->setText(stripped);
        emit sigEditGiftTicket(stripped, m_id);
    });
    // m_giftId is read at the time of the click, so the picker gets the current gift, not the one
    // the row was built with.
    connect(pushButton_gift, &QPushButton::clicked, this, [this] { emit sigOpenSelect(m_giftId, m_id); });
    if (!m_giftId.isEmpty())
        showGift();
    // Set after the connection so that the zero stripping applies here too: a count of 0 becomes
    // an empty field, and the placeholder shows.
    lineEdit_gift->setText(QString::number(ticket));
}

void rVoteAnchorAddGiftItem::showGift()
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    pushButton_gift->setText(gifts->getGiftInfoById(m_giftId).giftName);
    pushButton_gift->setIcon(QIcon(gifts->getGiftImagePathById(m_giftId)));
}

void rVoteAnchorAddGiftItem::sltSelectGift(QString giftId, qulonglong id)
{
    // A choice made for another row is ignored, so one signal can serve several rows. An empty or
    // unchanged gift leaves the row as it is.
    if (id != m_id || giftId.isEmpty() || giftId == m_giftId)
        return;
    m_giftId = giftId;
    showGift();
}
