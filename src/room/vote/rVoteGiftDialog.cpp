#include "room/vote/rVoteGiftDialog.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtPromise>

namespace {

const char kFieldStyle[] = "QComboBox,QLineEdit{background:white;border:1px solid #C6C4DD;border-radius:4px;"
                           "font-size:14px;color:#222222;font-family:微软雅黑;padding-left:4px;}"
                           "QComboBox::drop-down{border:none;width:22px;}"
                           "QComboBox::down-arrow{image:url(:/vote/vote/more_2.png);}"
                           "QComboBox QAbstractItemView{background:white;border:1px solid #C6C4DD;outline:none;}"
                           "QComboBox QAbstractItemView::item{height:26px;}"
                           "QComboBox QAbstractItemView::item:selected{background:rgb(211, 210, 233);color:#222222;}";
const char kCaptionStyle[] = "font-size:14px;color:#222222;font-family:微软雅黑;";

// The public configuration entry that names the free gift.
const char kFreeGiftConfigId[] = "191";

} // namespace

rVoteGiftDialog::rVoteGiftDialog(const QString& objectName, const QSize& size, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("礼物投票"));
    setFixedSize(size);
    auto* shell = new FramelessShell(
        this, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    frame_bg = shell->addFrame({ QStringLiteral("frame_bg"), {},
        QStringLiteral("#frame_bg{background:rgb(95, 88, 248);border:2px solid rgb(34, 34, 34);}") });
    shell->addTitle({ QStringLiteral("label_title"), QRect((size.width() - 64) / 2, 10, 64, 22),
        QStringLiteral(
            "color:white;font-size:16px;font-weight:600;font-family:微软雅黑;qproperty-alignment:AlignCenter;"),
        QStringLiteral("投票") });
    QPushButton* close
        = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(size.width() - 33, 7, 26, 29),
            QStringLiteral("QPushButton{border-image:url(:/vote/vote/close.png);}"), {}, true });
    close->setToolTip(QStringLiteral("关闭"));
    shell->setEscape(FramelessShell::Escape::Closes);

    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("label_toast"));
    m_toast->setStyleSheet(QStringLiteral(
        "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 12px Microsoft YaHei;"));
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setWordWrap(true);
    m_toast->resize(150, 50);
    m_toast->move((size.width() - 150) / 2, (size.height() - 50) / 2);
    m_toast->hide();

    m_giftNums = { 1, 10, 66, 188, 520, 1314, 3344, 8888 };
    connect(this, &rVoteGiftDialog::sigShowToast, this, &rVoteGiftDialog::sltShowToast);
    connect(this, &rVoteGiftDialog::sigShowPaymentWidget, this, &rVoteGiftDialog::sltShowPaymentWidget);
}

QWidget* rVoteGiftDialog::addMain(const QRect& place)
{
    auto* main = new QWidget(frame_bg);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(place);
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(
        QStringLiteral("#widget_main{background:rgb(241, 240, 255);border:2px solid rgb(34, 34, 34);}"));
    return main;
}

void rVoteGiftDialog::addCountRows(QWidget* main, int y, int fieldWidth)
{
    const int fieldX = main->width() - 15 - fieldWidth;
    FramelessShell::label(
        { QStringLiteral("label_num"), QRect(15, y, fieldX - 15, 28), kCaptionStyle, QStringLiteral("赠送数量") },
        main);
    comboBox_num = new QComboBox(main);
    comboBox_num->setObjectName(QStringLiteral("comboBox_num"));
    comboBox_num->setGeometry(fieldX, y, fieldWidth, 28);
    comboBox_num->setStyleSheet(QString::fromUtf8(kFieldStyle));
    comboBox_num->setEditable(true);
    comboBox_num->setInsertPolicy(QComboBox::NoInsert);
    comboBox_num->setView(new QListView(comboBox_num));
    comboBox_num->lineEdit()->setAlignment(Qt::AlignCenter);
    comboBox_num->lineEdit()->setMaxLength(5);
    comboBox_num->setCursor(Qt::PointingHandCursor);
    for (int count : { 1, 10, 66, 188, 520, 1314, 3344, 8888 })
        comboBox_num->addItem(QString::number(count));
    centreItems();
    comboBox_num->installEventFilter(this);
    connect(comboBox_num, &QComboBox::currentTextChanged, this, &rVoteGiftDialog::sltComboBoxNumChanged);

    FramelessShell::label({ QStringLiteral("label_ticket"), QRect(15, y + 38, fieldX - 15, 28), kCaptionStyle,
                              QStringLiteral("贡献票数") },
        main);
    lineEdit_ticket = new QLineEdit(main);
    lineEdit_ticket->setObjectName(QStringLiteral("lineEdit_ticket"));
    lineEdit_ticket->setGeometry(fieldX, y + 38, fieldWidth, 28);
    lineEdit_ticket->setStyleSheet(QString::fromUtf8(kFieldStyle));
    lineEdit_ticket->setReadOnly(true);
    lineEdit_ticket->setAlignment(Qt::AlignCenter);
    lineEdit_ticket->setFocusPolicy(Qt::NoFocus);
}

QLabel* rVoteGiftDialog::addRankLabel(QWidget* main, const QRect& place, Qt::Alignment alignment)
{
    label_rank
        = FramelessShell::label({ QStringLiteral("label_rank"), place,
                                    QStringLiteral("font-size:14px;color:rgb(128, 128, 128);font-family:微软雅黑;") },
            main);
    label_rank->setAlignment(alignment);
    return label_rank;
}

QLabel* rVoteGiftDialog::addHelpLabel(QWidget* main, const QRect& place)
{
    QLabel* help
        = FramelessShell::label({ QStringLiteral("label_help"), place,
                                    QStringLiteral("font-size:10px;color:rgb(128, 128, 128);font-family:微软雅黑;"),
                                    QStringLiteral("在礼物栏送对应礼物给喜欢的主播也可直接增加票数") },
            main);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignCenter);
    return help;
}

void rVoteGiftDialog::addGiftLabels(QWidget* main, int width)
{
    label_gift = FramelessShell::label({ QStringLiteral("label_gift"), QRect((width - 60) / 2, 10, 60, 60) }, main);
    label_gift->setAlignment(Qt::AlignCenter);
    label_desc = FramelessShell::label({ QStringLiteral("label_desc"), QRect(4, 72, width - 8, 24),
                                           QStringLiteral("font-size:16px;color:#222222;font-family:微软雅黑;") },
        main);
    label_desc->setAlignment(Qt::AlignCenter);
    label_desc->setTextFormat(Qt::PlainText);
}

void rVoteGiftDialog::addSendButton(const QRect& place)
{
    pushButton_send = FramelessShell::button(
        { QStringLiteral("pushButton_send"), place,
            QStringLiteral("QPushButton{border-image:url(:/vote/vote/button.png);font-size:14px;font-weight:bold;"
                           "color:#222222;font-family:微软雅黑;padding-bottom:4px;}"),
            QStringLiteral("赠送礼物"), true },
        frame_bg);
    connect(pushButton_send, &QPushButton::clicked, this, &rVoteGiftDialog::sltPushButtonSend);
}

void rVoteGiftDialog::showGift(const QString& giftId)
{
    if (giftId.isEmpty()) {
        label_gift->clear();
        label_desc->clear();
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    const QPixmap picture(gifts->getGiftImagePathById(giftId));
    if (picture.isNull())
        label_gift->clear();
    else
        label_gift->setPixmap(picture.scaled(label_gift->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label_desc->setText(
        info.price < 1 ? info.giftName : QStringLiteral("%1（%2蓝钻）").arg(info.giftName).arg(info.price));
}

void rVoteGiftDialog::centreItems()
{
    if (auto* model = qobject_cast<QStandardItemModel*>(comboBox_num->model())) {
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row)->setTextAlignment(Qt::AlignCenter);
    }
}

QString rVoteGiftDialog::formatTicketCount(qint64 count)
{
    count = qMax<qint64>(0, count);
    if (count >= 100000000)
        return QStringLiteral("%1E").arg(QString::asprintf("%.2f", count / 100000000.0));
    if (count >= 10000)
        return QStringLiteral("%1W").arg(QString::asprintf("%.2f", count / 10000.0));
    return QString::number(count);
}

QString rVoteGiftDialog::rankText(const stVoteGift& voteGift)
{
    if (voteGift.rank < 1)
        return QString();
    const QString place = QStringLiteral("暂列第%1，").arg(voteGift.rank);
    if (voteGift.rank == 1)
        return place + QStringLiteral("领先%1票").arg(formatTicketCount(voteGift.optionTicket - voteGift.secondTicket));
    return place + QStringLiteral("落后第1名%1票").arg(formatTicketCount(voteGift.maxTicket - voteGift.optionTicket));
}

void rVoteGiftDialog::refreshNumList()
{
    int limit = -1;
    const QString giftId = limitGiftId();
    if (!giftId.isEmpty()) {
        const RGiftInfo info = RGiftListMgr::getInstance()->getGiftInfoById(giftId);
        if (info.giftId == giftId)
            limit = info.maxGroupNum;
    }
    comboBox_num->clear();
    for (int count : qAsConst(m_giftNums)) {
        if (limit >= 1 && count > limit)
            break;
        comboBox_num->addItem(QString::number(count));
    }
    centreItems();
}

int rVoteGiftDialog::countNumber() const
{
    return comboBox_num->currentText().toInt();
}

void rVoteGiftDialog::sltComboBoxNumChanged(QString text)
{
    int count = text.toInt();
    if (count <= 0)
        count = 1;
    lineEdit_ticket->setText(QString::number(qint64(count) * ticketsPerGift()));
    const QString number = QString::number(count);
    if (number != text && !text.isEmpty())
        comboBox_num->setCurrentText(number);
}

bool rVoteGiftDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == comboBox_num && event->type() == QEvent::FocusOut && comboBox_num->currentText().isEmpty())
        comboBox_num->setCurrentText(QStringLiteral("1"));
    return QDialog::eventFilter(watched, event);
}

bool rVoteGiftDialog::followVote(const stVotingInfo& votingInfo, const char* className, stVoteGift* update)
{
    if (!isVisible())
        return false;
    if (votingInfo.voteId != m_voteGift.voteId) {
        qInfo().noquote() << QStringLiteral("%1::sltUpdateInfo close by voteId change").arg(QLatin1String(className))
                          << votingInfo.voteId << m_voteGift.voteId;
        close();
        return false;
    }
    for (const stVoteOption& option : votingInfo.options) {
        if (option.optionId != m_voteGift.optionId)
            continue;
        *update = stVoteGift();
        update->voteId = votingInfo.voteId;
        update->lessFreeTicket = votingInfo.lessFreeTicket;
        update->optionId = option.optionId;
        update->optionTicket = option.optionTicket;
        update->rank = option.rank;
        update->maxTicket = votingInfo.maxTicket;
        update->secondTicket = votingInfo.secondTicket;
        return true;
    }
    qInfo().noquote() << QStringLiteral("%1::sltUpdateInfo no match").arg(QLatin1String(className)) << votingInfo.voteId
                      << m_voteGift.optionId;
    return false;
}

void rVoteGiftDialog::sltShowToast(QString text)
{
    m_toast->showText(text);
    m_toast->raise();
}

void rVoteGiftDialog::sltShowPaymentWidget()
{
    RLiveMgr::trackDiamondEntry();
}

void rVoteGiftDialog::sendAnchorGift(
    const char* tag, const QString& anchorId, const QString& giftId, int count, const QString& roomId)
{
    qInfo() << tag << "sendOneGift" << roomId << anchorId << giftId << count;
    QString refusal;
    if (roomId.isEmpty())
        refusal = QStringLiteral("没有房间");
    else if (anchorId.isEmpty())
        refusal = QStringLiteral("没有主播");
    else if (giftId.isEmpty())
        refusal = QStringLiteral("礼物无效");
    else if (count <= 0)
        refusal = QStringLiteral("没有数量");
    if (!refusal.isEmpty()) {
        emit sigShowToast(refusal);
        return;
    }
    const QString freeGiftId
        = RPublicConfigMgr::getInstance()->getInfoById(QLatin1String(kFreeGiftConfigId)).configValue;
    const int kind = RGiftListMgr::getInstance()->getGiftInfoById(giftId).giftKind;
    if (kind != 0 && kind != 4)
        return;
    const QString request = kind == 0 ? QStringLiteral("sendGift") : QStringLiteral("sendBagGift");
    rGiftManager* service = rGiftManager::getInstance();
    QtPromise::QPromise<void> sent = kind == 0
        ? service->sendGift(anchorId, giftId, 1, roomId, count, QString(), QString())
        : service->sendBagGift(anchorId, giftId, count, roomId);
    const QString name = QLatin1String(tag);
    QPointer<rVoteGiftDialog> self(this);
    sent.then([self, name, request, giftId, freeGiftId] {
            qInfo().noquote() << name << request << "success";
            if (!self)
                return;
            emit self->sigShowToast(QStringLiteral("投票成功"));
            voteMenu::getInstance()->requestVoteInfo();
            if (!freeGiftId.isEmpty() && freeGiftId == giftId)
                emit rGiftManager::getInstance()->sigUpdateCooldownGiftData(FreeGiftCooldown, QString(), false);
        })
        .fail([self, name, request](const RRPromiseError& error) {
            qInfo().noquote() << name << request << "fail2" << error.getText() << error.getCode();
            if (self)
                emit self->sigShowToast(error.getText());
        })
        .fail([self, name, request] {
            qInfo().noquote() << name << request << "fail3";
            if (self)
                emit self->sigShowToast(QStringLiteral("投票失败"));
        });
}
