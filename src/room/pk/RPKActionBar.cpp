/*
 * Shows the action buttons of a running fight and sends the requests behind them. setFightIds
 * supplies the ids that the requests use, and resetActions clears them and returns the bar to its
 * idle look. Two actions ask first through a prompt window, whose signal leads back to a slot
 * here; a third prompt opens when an inquiry is answered with state 2006. The escape button sends
 * no request and just emits its current text. Replies may come after the bar is gone, so the
 * handlers reach it through a QPointer.
 */
#include "room/pk/RPKActionBar.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerResponse.h"
#include "room/pk/RPKActionPrompt.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/MyMessageBox.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

// One "盘TA" at a time in the whole process.
bool g_pantaBusy = false;

QPushButton* pkActionButton(QWidget* parent, const QString& name, const QString& text, const char* colour)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(40, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("#%1{background-color:%2;border-radius:10px;font-size:11px;"
                                         "font-family:微软雅黑;font-style:italic;font-weight:bold;color:white;}")
                              .arg(name, QLatin1String(colour)));
    return button;
}

} // namespace

RPKActionBar::RPKActionBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKActionBar"));
    setWindowTitle(QStringLiteral("RPKActionBar"));
    peltra::shapeToWhatItDraws(this);
    resize(700, 20);
    setMinimumSize(700, 20);
    setMaximumHeight(20);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(8);
    // The stretch pushes the buttons to the right end, 10 pixels from the edge. Hidden buttons
    // take no room, so whichever are visible stay there.
    layout->addStretch();
    m_panta
        = pkActionButton(this, QStringLiteral("pushButton_panta"), QStringLiteral("盘TA"), "rgba(2, 153, 138, 80%)");
    m_chafang
        = pkActionButton(this, QStringLiteral("pushButton_chafang"), QStringLiteral("查房"), "rgba(179, 54, 62, 80%)");
    m_taopao
        = pkActionButton(this, QStringLiteral("pushButton_taopao"), QStringLiteral("逃跑"), "rgba(93, 62, 255, 0.7)");
    layout->addWidget(m_panta);
    layout->addWidget(m_chafang);
    layout->addWidget(m_taopao);
    connect(m_panta, &QPushButton::clicked, this, &RPKActionBar::sltPushButtonPanta);
    connect(m_chafang, &QPushButton::clicked, this, &RPKActionBar::sltPushButtonChafang);
    connect(m_taopao, &QPushButton::clicked, this, &RPKActionBar::sltPushButtonTaopao);
    // The index is the prompt's mode, and the RPKActionPrompt constants used as indices further
    // down have to match it. The prompts have no parent, so each is a window of its own.
    for (int mode = 0; mode < 3; ++mode) {
        m_prompts[mode] = new RPKActionPrompt;
        m_prompts[mode]->setMode(mode);
    }
    connect(m_prompts[0], &RPKActionPrompt::sigPromptPanta, this, &RPKActionBar::sltPromptPanta);
    connect(m_prompts[1], &RPKActionPrompt::sigPromptChongzhi, this, &RPKActionBar::sltPromptChongzhi);
    connect(m_prompts[2], &RPKActionPrompt::sigPromptChafang, this, &RPKActionBar::sltPromptChafang);
    // Has to come last, as it touches the buttons and all the prompts.
    resetActions();
}

// The prompts have no parent that would delete them, so the bar does it.
RPKActionBar::~RPKActionBar()
{
    for (RPKActionPrompt* prompt : m_prompts)
        delete prompt;
}

// Returns null for a mode outside 0 to 2.
RPKActionPrompt* RPKActionBar::prompt(int mode) const
{
    return mode >= 0 && mode < 3 ? m_prompts[mode] : nullptr;
}

bool RPKActionBar::isPantaBusy()
{
    return g_pantaBusy;
}

// The inquiry uses our room id and the room check uses the peer's. The peer's user id is what the
// enter-room signal carries; the name is just logged.
void RPKActionBar::setFightIds(
    const QString& ourRoomId, const QString& peerRoomId, const QString& peerUserId, const QString& peerName)
{
    m_ourRoomId = ourRoomId;
    m_peerRoomId = peerRoomId;
    m_peerUserId = peerUserId;
    m_peerName = peerName;
}

void RPKActionBar::resetActions()
{
    m_panta->hide();
    m_chafang->hide();
    m_taopao->setText(QStringLiteral("逃跑"));
    m_taopao->show();
    m_ourRoomId.clear();
    m_peerRoomId.clear();
    m_peerUserId.clear();
    m_peerName.clear();
    g_pantaBusy = false;
    // A prompt left open from the last fight would send its request with the ids just cleared,
    // since the slots read them at the moment of confirmation.
    for (RPKActionPrompt* prompt : m_prompts) {
        if (prompt->isVisible())
            prompt->close();
    }
}

QString RPKActionBar::escapeText() const
{
    return m_taopao->text();
}

// With m_isInRoom set, the escape button is hidden and the other two show outside punishment time;
// with bPunish true that leaves no button at all. With it unset, the escape button alone is shown,
// whatever bPunish is.
void RPKActionBar::sltShowFight(bool bPunish)
{
    if (RLiveMgr::getInstance()->m_isInRoom) {
        m_panta->setVisible(!bPunish);
        m_chafang->setVisible(!bPunish);
        m_taopao->hide();
        return;
    }
    m_panta->hide();
    m_chafang->hide();
    m_taopao->show();
}

void RPKActionBar::sltClearPunishment()
{
    m_taopao->setText(QStringLiteral("逃跑"));
}

// Flags other than 0, 1 and 2 leave the text unchanged. The text is more than a label, because
// sltPushButtonTaopao emits it as the signal's argument.
void RPKActionBar::sltSetPunishment(int flag)
{
    if (flag == 0)
        m_taopao->setText(QStringLiteral("逃跑"));
    else if (flag == 1 || flag == 2)
        m_taopao->setText(QStringLiteral("断开"));
}

void RPKActionBar::sltPushButtonPanta()
{
    if (g_pantaBusy)
        return;
    g_pantaBusy = true;
    const QString group = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // The setting is stored per user, with the user id as group. Case does not matter, so "TRUE"
    // also skips the prompt; a missing value falls back to an empty string and the prompt appears.
    const bool noPrompt = RLiveMgr::getInstance()
                              ->m_tempSettings.getValue(group, QStringLiteral("panta_no_prompt"), QString())
                              .compare(QLatin1String("true"), Qt::CaseInsensitive)
        == 0;
    qInfo() << "sltPushButtonPanta" << m_ourRoomId << noPrompt;
    if (noPrompt) {
        sendPanta();
        return;
    }
    // Freed while the prompt is open, because dismissing it sends nothing that would free the flag
    // later, and the button would stay dead. sendPanta sets it again on confirmation.
    g_pantaBusy = false;
    m_prompts[RPKActionPrompt::Panta]->show();
}

void RPKActionBar::sltPromptPanta()
{
    qInfo() << "sltPromptPanta" << m_ourRoomId;
    sendPanta();
}

// Holds g_pantaBusy from here until the promise settles; finally clears it after success, refusal
// and error alike. State 1 is success, 2006 opens the Chongzhi prompt and also ends normally, and
// any other state shows the server's text.
void RPKActionBar::sendPanta()
{
    g_pantaBusy = true;
    QPointer<RPKActionBar> guard(this);
    RLiveMgr::sendInquire(m_ourRoomId)
        .then([guard](const RRServerResponse& reply) {
            if (reply.state == 1) {
                qInfo() << "sendInquire succeed";
                return;
            }
            if (reply.state == 2006) {
                qInfo() << "sendInquire LackDiamond";
                if (guard)
                    guard->m_prompts[RPKActionPrompt::Chongzhi]->show();
                return;
            }
            const QString text = getResponseErrorText(reply);
            if (guard)
                MyMessageBox::showMessage(guard, QStringLiteral("提示"), text, true, QString());
            // Throwing inside then() rejects the promise, so a refusal reaches the same logging
            // handler as a failed request.
            throw RRPromiseError(text, reply.state);
        })
        .fail([](const RRPromiseError& error) { qInfo() << "sendInquire fail1" << error.getText() << error.getCode(); })
        .fail([](const QString& text) { qInfo() << "sendInquire fail2" << text; })
        .finally([] { g_pantaBusy = false; });
}

void RPKActionBar::sltPromptChongzhi()
{
    qInfo() << "RPKActionBar::sltPromptChongzhi";
    RLiveMgr::trackDiamondEntry();
}

void RPKActionBar::sltPushButtonChafang()
{
    qInfo() << "sltPushButtonChafang";
    m_prompts[RPKActionPrompt::Chafang]->show();
}

void RPKActionBar::sltPromptChafang()
{
    qInfo() << "sltPromptChafang" << m_peerRoomId << m_peerUserId << m_peerName;
    // Copied for the reply, because resetActions or setFightIds may change the members while the
    // request is pending; the user then still enters the room that was checked.
    const QString peerUserId = m_peerUserId;
    const QString peerName = m_peerName;
    QPointer<RPKActionBar> guard(this);
    RLiveMgr::getInstance()
        ->checkFightRoom(m_peerRoomId)
        .then([guard, peerUserId, peerName](const RRServerResponse& reply) {
            if (reply.state == 1) {
                qInfo() << "checkFightRoom succeed" << peerUserId << peerName;
                emit RLiveMgr::getInstance()->sigEnterRoomByPanelExt(peerUserId, true);
                return;
            }
            const QString text = getResponseErrorText(reply);
            qInfo() << "checkFightRoom IsNotLiveFight" << text << reply.state;
            // The message box needs the bar and is skipped when it is gone; the refusal has been
            // logged by then in either case.
            if (guard)
                MyMessageBox::showMessage(guard, QStringLiteral("提示"), text, true, QString());
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "checkFightRoom fail1" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo() << "checkFightRoom fail2" << text; });
}

// Passes the label on, so the receiver can tell running away from disconnecting by the text that
// sltSetPunishment chose.
void RPKActionBar::sltPushButtonTaopao()
{
    qInfo() << "sltPushButtonTaopao";
    emit sigActionBarTaopao(m_taopao->text());
}
