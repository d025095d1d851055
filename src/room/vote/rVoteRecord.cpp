#include "room/vote/rVoteRecord.h"

#include "live/manager/RLiveMgr.h"
#include "records/VoteRecordDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/rVoteData.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/OutsideText.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kTitleLines = 2;

} // namespace

rVoteRecord::rVoteRecord(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteRecordItem"));
    setFixedWidth(310);
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setStyleSheet(QStringLiteral("#widget_main{background:white;border:1px solid #E4E0F5;border-radius:10px;}"));
    outer->addWidget(main);

    auto* column = new QVBoxLayout(main);
    column->setSpacing(10);
    column->setContentsMargins(10, 12, 10, 12);
    label_item = new QLabel(QStringLiteral("为你喜欢的主播投票吧"), main);
    label_item->setObjectName(QStringLiteral("label_item"));
    label_item->setMinimumSize(180, 22);
    label_item->setWordWrap(true);
    label_item->setTextFormat(Qt::PlainText);
    label_item->setStyleSheet(QStringLiteral("font-size:16px;color:black;"));
    column->addWidget(label_item);

    auto* typeRow = new QHBoxLayout();
    label_type = new QLabel(QStringLiteral("主播投票"), main);
    label_type->setObjectName(QStringLiteral("label_type"));
    label_type->setStyleSheet(QStringLiteral("font-size:14px;color:black;"));
    label_time = new QLabel(main);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setStyleSheet(QStringLiteral("font-size:12px;color:#808080;"));
    typeRow->addWidget(label_type);
    typeRow->addStretch();
    typeRow->addWidget(label_time);
    typeRow->setContentsMargins(0, 0, 10, 0);
    column->addLayout(typeRow);

    verticalLayout_data = new QVBoxLayout();
    verticalLayout_data->setSpacing(6);
    verticalLayout_data->setContentsMargins(0, 0, 8, 0);
    column->addLayout(verticalLayout_data);

    auto* bottom = new QHBoxLayout();
    label_result = new QLabel(QStringLiteral("已投票"), main);
    label_result->setObjectName(QStringLiteral("label_result"));
    label_result->setFixedSize(60, 27);
    label_result->setAlignment(Qt::AlignCenter);
    label_result->setStyleSheet(QStringLiteral("font-size:16px;color:#444444;"));
    checkBox_hide = new QCheckBox(main);
    checkBox_hide->setObjectName(QStringLiteral("checkBox_hide"));
    checkBox_hide->setFixedSize(78, 24);
    checkBox_hide->setCursor(Qt::PointingHandCursor);
    checkBox_hide->setStyleSheet(
        QStringLiteral("QCheckBox::indicator{width:78px;height:24px;image:url(:/vote/vote/but_yc.png);}"
                       "QCheckBox::indicator:checked{image:url(:/vote/vote/but_ycz.png);}"));
    checkBox_hide->hide();
    bottom->setSpacing(10);
    bottom->addStretch();
    bottom->addWidget(label_result);
    bottom->addWidget(checkBox_hide);
    bottom->addStretch();
    column->addLayout(bottom);
    connect(checkBox_hide, &QCheckBox::clicked, this, &rVoteRecord::sltHiddenVoteOption);
}

bool rVoteRecord::canManageVotes()
{
    const RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_isInRoom) {
        return false;
    }
    if (mgr->m_loginRole == 2 && mgr->m_liveMode == 2) {
        return false;
    }
    return mgr->m_loginRole != 1;
}

void rVoteRecord::setVoteRecord(const QString& voteId)
{
    m_voteId = voteId;
    const VoteRecordInfo record = RLiveMgr::getInstance()->getVoteRecordModel()->recordById(voteId);
    if (record.subjectType == 2) {
        label_type->setText(QStringLiteral("主播投票"));
    } else if (record.subjectType == 1) {
        label_type->setText(QStringLiteral("主题投票"));
    }
    // The title is the host's or another user's words: two lines at most.
    outsidetext::setElidedLines(
        label_item, record.title.isNull() ? QStringLiteral("为你喜欢的主播投票吧") : record.title, kTitleLines);
    setEndTime(record.realOverTime);
    label_result->setText(record.voteMore >= 1 ? QStringLiteral("已投票") : QStringLiteral("未投票"));
    for (const VoteOptionInfo& option : record.options) {
        auto* bar = new rVoteData(nullptr);
        bar->setOption(option, record.totalTicket);
        m_optionWidgets.append(bar);
        verticalLayout_data->addWidget(bar);
    }
    if (canManageVotes()) {
        checkBox_hide->setChecked(record.isHidden);
        checkBox_hide->show();
    }
}

void rVoteRecord::setEndTime(qint64 realOverTime)
{
    label_time->setText(QStringLiteral("%1结束").arg(
        QDateTime::fromMSecsSinceEpoch(realOverTime).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

void rVoteRecord::clearOptions()
{
    for (rVoteData* bar : qAsConst(m_optionWidgets)) {
        verticalLayout_data->removeWidget(bar);
        bar->deleteLater();
    }
    m_optionWidgets.clear();
}

void rVoteRecord::sltHiddenVoteOption()
{
    const bool hidden = checkBox_hide->isChecked();
    if (m_pendingHidden.value(hidden)) {
        return;
    }
    m_pendingHidden[hidden] = true;
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    qInfo() << "RoomCmd_hiddenVoteOption request " << roomId << m_voteId << hidden;
    QPointer<rVoteRecord> self(this);
    // Setting the switch back by code emits no click, so a revert sends nothing.
    RoomCmd_hiddenVoteOption(roomId, m_voteId, hidden)
        .then([self, hidden](const RRServerResponse& response) {
            if (self && self->checkBox_hide->isChecked() == hidden && response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
        })
        .fail([self, hidden](const RRPromiseError& error) {
            qInfo() << "RoomCmd_hiddenVoteOption request error：" << error.getCode() << error.getText();
            if (self) {
                self->checkBox_hide->setChecked(!hidden);
            }
        })
        .fail([self, hidden] {
            qInfo() << "RoomCmd_hiddenVoteOption request unknown error";
            if (self) {
                self->checkBox_hide->setChecked(!hidden);
            }
        })
        .finally([self, hidden] {
            if (self) {
                self->m_pendingHidden[hidden] = false;
            }
        });
}
