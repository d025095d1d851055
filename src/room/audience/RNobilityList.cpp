/*
 * Builds the panel of the room's noble viewers and keeps its title, empty page and button in step
 * with the model held by RLiveMgr. The rows are drawn by m_delegate; the texts and the button
 * change only when refresh() runs. Scrolling to the end makes sltGetNobilityList request the next
 * rows, one request at a time. The panel hides itself as soon as the pointer leaves it.
 */
#include "room/audience/RNobilityList.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rNobleUserListModel.h"
#include "service/ConfigValue.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtPromise>

using peltra::ownUserId;

RNobilityList::RNobilityList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RNobilityListWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(350, 355);
    // The selectors refer to the object names set below; renaming a widget there silently drops
    // its style.
    setStyleSheet(QStringLiteral(
        "#label_bg{background:rgba(13,12,26,1);border-radius:4px;}"
        "#label_nobilityNm{font:18px \"微软雅黑\";color:#FFFFFF;}"
        "#listView_nobility{background:rgba(13,12,26,1);border:none;border-bottom-left-radius:4px;"
        "border-bottom-right-radius:4px;}"
        "#listView_nobility::item:hover{background:rgb(13,12,40);border-radius:8px;margin:2px 4px 2px 4px;}"
        "#listView_nobility::item::selected{background:#EDEFF2;border-radius:8px;margin:2px 4px 2px 4px;}"
        "#widget_no{background:transparent;}"
        "#label_txt{font:12px \"微软雅黑\";color:rgba(156,158,208,0.5);}"
        "#pushButtonBuyOrOpen{background:#F0D29E;border-radius:22px;color:rgba(86,80,68,1);"
        "font:bold 14px \"微软雅黑\";}"
        "#pushButtonBuyOrOpen:hover{background:#FFE1AD;}"));

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("label_bg"));
    background->setGeometry(0, 10, 347, 344);
    m_title = new QLabel(QStringLiteral("贵宾席"), this);
    m_title->setObjectName(QStringLiteral("label_nobilityNm"));
    m_title->setGeometry(0, 25, 347, 22);
    m_title->setAlignment(Qt::AlignCenter);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView_nobility"));
    m_list->setGeometry(0, 55, 347, 224);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_emptyPage = new QWidget(this);
    m_emptyPage->setObjectName(QStringLiteral("widget_no"));
    // Starts at the same place as the list and is created after it, so it covers the list while
    // shown.
    m_emptyPage->setGeometry(0, 55, 347, 345);
    auto* icon = new QLabel(m_emptyPage);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setGeometry(110, 28, 124, 106);
    icon->setFixedSize(124, 106);
    icon->setStyleSheet(QStringLiteral("border-image: url(:/gzhs.png);"));
    auto* text = new QLabel(QStringLiteral("成为第一个贵宾,\n快开通贵族强势霸屏吧!"), m_emptyPage);
    text->setObjectName(QStringLiteral("label_txt"));
    text->setGeometry(0, 154, 345, 34);
    text->setAlignment(Qt::AlignCenter);
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("label_jiantou"));
    m_arrow->setGeometry(0, 0, 16, 10);
    m_arrow->setFixedSize(16, 10);
    m_arrow->setStyleSheet(QStringLiteral("border-image: url(:/bg_sj.png);"));
    // Created after the empty page, which spans this area too; the later sibling lies on top, so
    // the button stays visible and clickable there.
    m_button = new QPushButton(QStringLiteral("开通贵族"), this);
    m_button->setObjectName(QStringLiteral("pushButtonBuyOrOpen"));
    m_button->setGeometry(41, 271, 266, 46);
    m_button->setCursor(Qt::PointingHandCursor);

    setWindowFlags(Qt::FramelessWindowHint);
    m_emptyPage->hide();
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok)
        m_list->verticalScrollBar()->setStyleSheet(sheet);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &RNobilityList::sltGetNobilityList);
    m_list->setModel(RLiveMgr::getInstance()->getNobleUserListModel());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    // The view does not take ownership of a delegate, so it is a member that lives as long as the
    // panel.
    m_list->setItemDelegate(&m_delegate);
    connect(m_button, &QPushButton::clicked, this, &RNobilityList::openNoble);
}

RNobilityList::~RNobilityList() = default;

void RNobilityList::openNoble()
{
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(ownUserId());
    // Without the user's own record the level is unknown and the click does nothing.
    if (info)
        emit RLiveMgr::getInstance()->sigOpenNobleIntroduce(info->m_nNobilityLevel, false);
}

void RNobilityList::refresh()
{
    const QString userId = ownUserId();
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (info) {
        m_button->setText(info->m_nNobilityLevel > 0 ? QStringLiteral("查看特权") : QStringLiteral("开通贵族"));
        // Shown here first, then hidden again below if the list has rows: in the end the button is
        // offered only while the list is empty. If the own record is missing, it keeps its former
        // state.
        m_button->show();
    } else {
        qInfo().noquote() << QStringLiteral("获取个人信息失败!") << userId;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->getNobleUserListModel()->rowCount() == 0) {
        m_emptyPage->show();
        m_title->setText(QStringLiteral("贵宾席"));
    } else {
        m_emptyPage->hide();
        // The total comes from the manager, not from rowCount(), because the model may hold only
        // the rows fetched so far.
        m_title->setText(QStringLiteral("贵宾席 (%1)").arg(mgr->m_nobleCount));
        m_button->hide();
    }
    // Moving the bar fires valueChanged, so sltGetNobilityList runs with 0; it returns at once
    // unless the maximum is 0 as well.
    m_list->verticalScrollBar()->setSliderPosition(0);
}

void RNobilityList::setArrowX(int x)
{
    // The arrow fills the top 10 px, just above the background, which starts at y = 10. Only x
    // varies, in the panel's own coordinates.
    m_arrow->move(x, 0);
}

void RNobilityList::sltGetNobilityList(int value)
{
    // With a maximum of 16, for example, the values 0 to 15 do nothing and 16 asks for more. The
    // flag blocks a second request for the same rows while one is under way.
    if (value != m_list->verticalScrollBar()->maximum() || m_bLoading)
        return;
    m_bLoading = true;
    // The rows already held give the offset: with 20 in the model the next request starts at 20.
    const int start = RLiveMgr::getInstance()->getNobleUserListModel()->rowCount();
    // The panel may be destroyed before the reply arrives; the guarded pointer is then null and
    // the flag is left alone.
    QPointer<RNobilityList> self(this);
    // finally runs after success and failure alike, so a failed request also clears the flag and
    // the next scroll to the end can try again.
    RLiveMgr::getInstance()
        ->getNobleList(RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")), start)
        .finally([self, start]() {
            qInfo().noquote() << QStringLiteral("正在拉取贵族列表...") << start;
            if (self)
                self->m_bLoading = false;
        });
}

void RNobilityList::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}

void RNobilityList::leaveEvent(QEvent* event)
{
    // Moving onto a child such as the list or the button does not count as leaving, so the panel
    // stays open while it is used.
    hide();
    QWidget::leaveEvent(event);
}
