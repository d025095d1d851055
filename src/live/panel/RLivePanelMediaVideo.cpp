// The live window's connect-mic video beyond the stream binding: moving a
// user into the main view, and connect-mic's tear-down when a live closes.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/connectmic/RMicListItem.h"
#include "room/connectmic/RUserMicListWidget.h"

#include <QLayout>
#include <QMutexLocker>
#include <QRadioButton>

// Frames follow the user id, so swapping the two views needs no change of
// the RTC sinks.
void RLivePanel::adjustVideoRender(QString mainUserId)
{
    if (mainUserId.isEmpty())
        return;
    QMutexLocker locker(&m_remoteVideoMutex);
    const QString mainUser = m_mainVideo->getUserId();
    const QString secUser = m_secondVideo.getUserId();
    if (mainUserId == mainUser)
        return;
    if (mainUserId == secUser) {
        QString previous;
        if (!m_mainVideo->isStopped()) {
            previous = mainUser;
            m_mainVideo->stopRender();
        }
        m_secondVideo.stopRender();
        m_mainVideo->startRender(mainUserId);
        if (!previous.isEmpty())
            m_secondVideo.startRender(previous);
        qInfo() << "adjustVideoRender" << mainUserId << mainUser << secUser;
    } else {
        qInfo() << "adjustVideoRender mainUserId not found" << mainUserId << mainUser << secUser;
    }
}

void RLivePanel::clearMicRequestRows()
{
    struct RowList
    {
        QVector<RMicListItem*>* rows;
        RUserMicListWidget* list;
    };
    for (const RowList& each :
        { RowList { &m_micListRows, ui.widget_micList }, RowList { &m_micList2ndRows, ui.widget_micList_2nd } }) {
        for (RMicListItem* row : qAsConst(*each.rows)) {
            if (QLayout* layout = row->parentWidget() ? row->parentWidget()->layout() : nullptr)
                layout->removeWidget(row);
            row->hide();
            row->deleteLater();
        }
        each.rows->clear();
        each.list->getMicListButton()->setText(QStringLiteral("连麦申请(0)"));
    }
}

// The own room's live closes: the viewer on the mic is disconnected and
// every other application refused.
void RLivePanel::resetConnectMic()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_isInRoom)
        return;
    const QString onMic = mgr->m_connectMicUserId;
    if (!onMic.isEmpty())
        mgr->disconnectMic(onMic, mgr->m_connectMicPosition, true, false);
    m_connMicAvatars.clearAll();
    m_connMicAvatars.hide();
    const QVector<stMicApplyInfo> applications = mgr->m_micApplyList;
    for (const stMicApplyInfo& row : applications) {
        if (!row.userId.isEmpty() && row.userId != onMic)
            mgr->refuseMic(row.userId, row.micType, false);
    }
    clearMicRequestRows();
}

// A stay in someone else's room ends: only the signed-in user's own
// connect-mic or application is withdrawn.
void RLivePanel::resetConnectMicAsHost()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (!mgr->m_isInRoom)
        return;
    const QString self = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QString onMic = mgr->m_connectMicUserId;
    if (!onMic.isEmpty() && onMic == self)
        mgr->disconnectMic(onMic, mgr->m_connectMicPosition, true, true);
    m_connMicAvatars.clearAll();
    m_connMicAvatars.hide();
    const QVector<stMicApplyInfo> applications = mgr->m_micApplyList;
    for (const stMicApplyInfo& row : applications) {
        if (!row.userId.isEmpty() && row.userId != onMic && row.userId == self)
            mgr->refuseMic(row.userId, row.micType, true);
    }
    clearMicRequestRows();
}
