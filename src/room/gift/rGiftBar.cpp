/*
 * Lays out a right-aligned row of icon buttons and turns each click into a signal or call on a
 * shared manager object, keeping no feature state of its own. The gift click takes a detour: it
 * emits the show signal of rGiftManager, and the bar's own connection to that signal opens the
 * panel, so another emitter of the signal opens it too while a bar exists. The red-packet button
 * follows the public configuration, read at construction and again after each configuration
 * update.
 */
#include "room/gift/rGiftBar.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/voteMenu.h"
#include "widgets/rSignalsMgr.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QPushButton* barButton(QWidget* parent, const char* name, int width, int height, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(width, height);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(style);
    return button;
}

} // namespace

rGiftBar::rGiftBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rGiftBar"));
    resize(660, 50);
    setMinimumSize(0, 50);
    // The width may grow but the height stays 50: less the 8 px margins above and below, 34 px
    // remain, exactly the height of the vote button.
    setMaximumSize(QWIDGETSIZE_MAX, 50);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(14);
    layout->setContentsMargins(0, 8, 9, 8);
    // The expanding spacer takes the spare width and so pushes the buttons to the right edge.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_bonus = barButton(
        this, "pushButton_bonus", 28, 28, QStringLiteral("border-image: url(:/Activity/Activity/bonus_ico.png);"));
    m_vote = barButton(this, "pushButton_vote", 35, 34,
        QStringLiteral("QPushButton::hover\n{\t\n\tbackground-color: #4D535F;\n\tborder-radius:4px;\n}\n\n"
                       "QPushButton\n{\n\tborder-image: url(:/vote/vote/ic_tpwf.png);\n}"));
    m_prank = barButton(this, "pushButton_prank", 28, 28,
        QStringLiteral("QPushButton\n{\n\tborder-image: url(:/zhenggu.png);\n}\n\n"
                       "QPushButton::hover\n{\t\n\tbackground-color: #4D535F;\n\tborder-radius:14px;\n}"));
    m_gift = barButton(
        this, "pushButton_gift", 28, 28, QStringLiteral("border-image: url(:/gift/gift/ic_liveroom_gift.png);"));
    layout->addWidget(m_bonus);
    layout->addWidget(m_vote);
    layout->addWidget(m_prank);
    layout->addWidget(m_gift);

    m_vote->hide();

    connect(m_prank, &QPushButton::clicked, this, [] { emit RLiveMgr::getInstance()->sigPrankPanelPushButton(); });
    connect(m_vote, &QPushButton::clicked, this, [] { voteMenu::getInstance()->openVoteMenu(VoteTab_Default, false); });
    connect(m_gift, &QPushButton::clicked, this, [] { emit rGiftManager::getInstance()->sigShowGiftPanel(); });
    // With mapping on, tab 1001 becomes page 0; passing 0 here directly would open nothing.
    connect(rGiftManager::getInstance(), &rGiftManager::sigShowGiftPanel, this,
        [] { rGiftManager::getInstance()->showGiftPanel(1001, QString(), QString(), true); });
    connect(m_bonus, &QPushButton::clicked, this, [] { emit rSignalsMgr::getInstance()->sigSendBonusWidget(); });
    connect(
        RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this, &rGiftBar::refreshBonusVisibility);

    // The configuration may have been loaded before this bar existed, so it is read once now
    // instead of waiting for the next update signal.
    refreshBonusVisibility();
}

void rGiftBar::setBonusIconState(int state)
{
    // State 2 brings back the picture set in the constructor.
    if (state == 1) {
        m_bonus->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/bonus_ico_tigger.png);"));
    } else if (state == 2) {
        m_bonus->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/bonus_ico.png);"));
    }
}

void rGiftBar::refreshBonusVisibility()
{
    const RPublicConfigInfo info = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_RedPacketButton);
    // Only the exact text "1" shows the button; an empty value or "true" hides it, and the layout
    // then closes the gap.
    m_bonus->setVisible(info.configValue == QLatin1String("1"));
}
