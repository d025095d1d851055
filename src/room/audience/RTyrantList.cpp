/*
 * Shows a spender ranking in a popup: three podium seats for ranks 1 to 3 and a list view on the
 * rank model shared through RLiveMgr. Checking a tab starts a fetch; when its promise resolves,
 * the popup reads that model again, and when it fails the podium returns to its placeholders.
 * updateTabs picks the tabs for the live status and uses two flags to decide whether it must fetch
 * by itself. Pressing a seat opens the user's panel, and moving the mouse out hides the popup.
 */
#include "room/audience/RTyrantList.h"

#include "live/manager/RLiveMgr.h"
#include "records/RTyrantRankModel.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QtPromise>

namespace {

// The id selectors match the object names set in the constructor, so a renamed widget loses its
// look without any error. The radio button indicator has no height and no image, which makes the
// button look like a plain tab.
const char* const kTyrantListStyle
    = "#frame{border-image:url(:/hkb_bd.png);}"
      "QLabel,QRadioButton{font-family:\"微软雅黑\";}"
      "#label_name{font-size:18px;color:#FFFFFF;}"
      "#widget_new{background:transparent;}"
      "#widget_switch{background:rgba(20,16,35,1);border:1px solid rgba(68,64,99,1);border-radius:13px;}"
      "QRadioButton{font-size:12px;color:#FFFFFF;}"
      "QRadioButton::indicator{width:7px;height:0px;image:none;border:none;background:transparent;}"
      "QRadioButton:checked{color:rgba(28,19,65,1);background:#FFFFFF;border-radius:13px;}"
      "#widget_firstThree{border-image:url(:/hkb_first_three_bg.png);}"
      "#widget_first,#widget_second,#widget_third{background:transparent;}"
      "#widget_first:hover,#widget_second:hover,#widget_third:hover{border-radius:8px;}"
      "#label_firstName,#label_secondName,#label_thirdName{font-size:10px;color:#FFFFFF;}"
      "#label_firstNum,#label_secondNum,#label_thirdNum{font-size:9px;color:rgba(163,194,235,0.8);}"
      "#listView{background:transparent;border:1px solid transparent;border-bottom-left-radius:4px;"
      "border-bottom-right-radius:4px;color:#FFFFFF;}"
      "#listView::item:hover{border-radius:8px;margin:2px 4px 2px 4px;}"
      "#listView::item:selected{background:rgba(237,239,242,0.1);border-radius:8px;margin:2px 4px 2px 4px;}"
      "#widget_nowidget{background-image:url(:/ic_qst_06.png);}"
      "#label_info{font-size:14px;color:#FFFFFF;}";

QRadioButton* tab(const QString& name, const QString& text, int x, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(x, 0, 50, 26);
    button->setMinimumSize(50, 26);
    // Exclusivity works among siblings, so the tabs must share one parent; checking one then
    // unchecks the other, and both emit toggled.
    button->setAutoExclusive(true);
    button->setLayoutDirection(Qt::LeftToRight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RTyrantList::RTyrantList(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RTyrantList"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(347, 601);
    setStyleSheet(QString::fromUtf8(kTyrantListStyle));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 347, 601);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    m_info = new QLabel(QStringLiteral("没有更多数据了"), frame);
    m_info->setObjectName(QStringLiteral("label_info"));
    m_info->setGeometry(132, 438, 101, 15);
    auto* name = new QLabel(QStringLiteral("豪客榜"), frame);
    name->setObjectName(QStringLiteral("label_name"));
    name->setGeometry(16, 28, 70, 18);
    auto* board = new QWidget(frame);
    board->setObjectName(QStringLiteral("widget_new"));
    board->setGeometry(0, 30, 348, 551);
    m_switch = new QWidget(board);
    m_switch->setObjectName(QStringLiteral("widget_switch"));
    m_switch->setAttribute(Qt::WA_StyledBackground);
    m_switch->setGeometry(187, 24, 150, 27);
    m_list = tab(QStringLiteral("radioButton_list"), QStringLiteral("场榜"), 0, m_switch);
    // Checked before the toggled connections are made below, so construction starts no fetch.
    // m_bRefreshListOnTabs begins as true to make up for that: updateTabs then calls the slot
    // directly.
    m_list->setChecked(true);
    m_today = tab(QStringLiteral("radioButton_today"), QStringLiteral("日榜"), 50, m_switch);
    m_week = tab(QStringLiteral("radioButton_week"), QStringLiteral("周榜"), 100, m_switch);

    auto* podium = new QWidget(board);
    podium->setObjectName(QStringLiteral("widget_firstThree"));
    podium->setAttribute(Qt::WA_StyledBackground);
    podium->setGeometry(25, 74, 297, 144);
    struct Layout
    {
        const char* widget;
        QRect geometry;
        const char* logo;
        QRect logoAt;
        const char* name;
        QRect nameAt;
        const char* level;
        QPoint levelAt;
        const char* number;
        QRect numberAt;
        QPoint anonymousName;
        QPoint anonymousNumber;
    };
    // Index 0 is rank 1, although it sits in the middle (x 105) between rank 2 (x 5) and rank 3 (x
    // 205). Inner positions are relative to the seat. The last two points serve anonymous users,
    // who get no level badge: on the first seat the name moves up from y 90 to the badge's 72, and
    // the number from 106 to the name's 90.
    const Layout layouts[3] = {
        { "widget_first", QRect(105, 0, 88, 132), "label_firLogo", QRect(16, 11, 57, 57), "label_firstName",
            QRect(8, 90, 74, 15), "firstWidget", QPoint(22, 72), "label_firstNum", QRect(1, 106, 86, 20), QPoint(8, 72),
            QPoint(1, 90) },
        { "widget_second", QRect(5, 13, 86, 132), "label_secLogo", QRect(18, 9, 51, 51), "label_secondName",
            QRect(4, 87, 80, 10), "secondWidget", QPoint(20, 65), "label_secondNum", QRect(1, 106, 85, 16),
            QPoint(4, 65), QPoint(1, 87) },
        { "widget_third", QRect(205, 13, 86, 132), "label_thiLogo", QRect(20, 9, 51, 51), "label_thirdName",
            QRect(8, 87, 74, 15), "thirdWidget", QPoint(20, 65), "label_thirdNum", QRect(0, 106, 86, 16), QPoint(8, 65),
            QPoint(1, 87) },
    };
    for (int i = 0; i < 3; ++i) {
        const Layout& l = layouts[i];
        Seat& seat = m_seats[i];
        seat.widget = new QWidget(podium);
        seat.widget->setObjectName(QLatin1String(l.widget));
        seat.widget->setGeometry(l.geometry);
        seat.widget->setFixedSize(l.geometry.size());
        seat.widget->setCursor(Qt::PointingHandCursor);
        seat.logo = new QLabel(seat.widget);
        seat.logo->setObjectName(QLatin1String(l.logo));
        seat.logo->setGeometry(l.logoAt);
        seat.name = new QLabel(seat.widget);
        seat.name->setObjectName(QLatin1String(l.name));
        seat.name->setGeometry(l.nameAt);
        seat.name->setFixedSize(l.nameAt.size());
        seat.name->setAlignment(Qt::AlignCenter);
        seat.name->setTextFormat(Qt::PlainText);
        seat.level = new RFunLevelIcon(seat.widget);
        seat.level->setObjectName(QLatin1String(l.level));
        seat.level->move(l.levelAt);
        seat.level->setMinimumSize(47, 16);
        seat.number = new QLabel(seat.widget);
        seat.number->setObjectName(QLatin1String(l.number));
        seat.number->setGeometry(l.numberAt);
        seat.number->setAlignment(Qt::AlignCenter);
        seat.nameAt = l.nameAt.topLeft();
        seat.numberAt = l.numberAt.topLeft();
        seat.anonymousNameAt = l.anonymousName;
        seat.anonymousNumberAt = l.anonymousNumber;
    }

    m_view = new QListView(frame);
    m_view->setObjectName(QStringLiteral("listView"));
    m_view->setGeometry(0, 250, 348, 340);
    m_view->setFixedSize(348, 340);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->viewport()->setCursor(Qt::PointingHandCursor);
    m_noData = new QWidget(frame);
    m_noData->setObjectName(QStringLiteral("widget_nowidget"));
    m_noData->setAttribute(Qt::WA_StyledBackground);
    m_noData->setGeometry(91, 299, 165, 122);
    // The label was created before the view and the picture, so it would lie beneath them; its y
    // of 438 falls inside the view's area.
    m_info->raise();

    setAttribute(Qt::WA_MouseTracking);
    m_noData->hide();
    m_info->hide();
    for (Seat& seat : m_seats)
        seat.widget->installEventFilter(this);
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok)
        m_view->verticalScrollBar()->setStyleSheet(sheet);
    m_view->setModel(RLiveMgr::getInstance()->getTyrantRankModel());
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setUpdatesEnabled(true);
    m_view->setItemDelegate(&m_delegate);
    connect(m_list, &QRadioButton::toggled, this, &RTyrantList::sltToggledList);
    connect(m_today, &QRadioButton::toggled, this, &RTyrantList::sltToggledToday);
    connect(m_week, &QRadioButton::toggled, this, &RTyrantList::sltToggledWeek);
}

void RTyrantList::fetch(int rankType, const char* success, const char* failure)
{
    // The answer can arrive after the popup is gone, so the callbacks hold a QPointer and test it
    // before touching a member. The messages are copied into strings that the callbacks own.
    QPointer<RTyrantList> self(this);
    const QString ok = QString::fromUtf8(success);
    const QString fail = QString::fromUtf8(failure);
    RLiveMgr::getInstance()
        ->getTyrantRankList(rankType, 1, 50)
        .then([self, ok]() {
            qInfo().noquote() << ok;
            if (self)
                self->refreshRankView();
        })
        .fail([self, fail]() {
            qInfo().noquote() << fail;
            // The request has emptied the rank: the podium goes with it.
            if (self)
                self->resetTopThree();
        });
}

void RTyrantList::sltToggledList(bool checked)
{
    // toggled also fires with false for the tab that loses its check; without this test that tab
    // would start a fetch of its own.
    if (checked)
        fetch(19, "获取豪客场榜信息成功", "获取豪客场榜信息失败");
}

void RTyrantList::sltToggledToday(bool checked)
{
    if (!checked)
        return;
    fetch(16, "获取豪客日榜信息成功", "获取豪客日榜信息失败");
    // The list tab is no longer checked, so when updateTabs returns to it, setChecked raises
    // toggled and fetches that way. A flag left true would add a second fetch.
    m_bRefreshListOnTabs = false;
}

void RTyrantList::sltToggledWeek(bool checked)
{
    if (!checked)
        return;
    fetch(17, "获取豪客周榜信息成功", "获取豪客周榜信息失败");
    m_bRefreshListOnTabs = false;
    // Neither of the other tabs is checked now, so either one will fetch through toggled when
    // updateTabs selects it.
    m_bRefreshDayOnTabs = false;
}

void RTyrantList::updateTabs()
{
    // With status 1 the list tab is hidden and the other two move left by 50 px. The switch
    // shrinks but keeps its right edge at 337: 237 + 100 here, 187 + 150 in the other branch.
    if (RLiveMgr::getInstance()->m_liveStatus == 1) {
        m_list->hide();
        m_switch->setGeometry(237, 24, 100, 26);
        m_today->setGeometry(0, 0, 50, 26);
        m_week->setGeometry(50, 0, 50, 26);
        m_today->setChecked(true);
        // setChecked emits toggled only on a change, so a tab that is already checked needs the
        // direct call to get fresh data. After the week tab was chosen, for example, the flag is
        // false: setChecked fetches once and this test adds nothing. On the next call today is
        // still checked, the flag is true, and the slot is called from here.
        if (m_today->isChecked() && m_bRefreshDayOnTabs)
            sltToggledToday(true);
        m_bRefreshDayOnTabs = true;
    } else {
        m_list->show();
        m_switch->setGeometry(187, 24, 150, 26);
        m_today->setGeometry(50, 0, 50, 26);
        m_week->setGeometry(100, 0, 50, 26);
        m_list->setChecked(true);
        if (m_list->isChecked() && m_bRefreshListOnTabs)
            sltToggledList(true);
        m_bRefreshListOnTabs = true;
    }
}

void RTyrantList::setArrowX(int)
{ }

void RTyrantList::refreshRankView()
{
    // Clears first, since a ranking shorter than the last one would leave old users in the seats
    // it does not fill. This also shows the empty notice, which is taken away below only when the
    // list has rows.
    resetTopThree();
    RTyrantRankModel* model = RLiveMgr::getInstance()->getTyrantRankModel();
    const QHash<int, TyrantRankInfo>& top = model->rankList();
    // The hash is keyed by rank, starting at 1, so this looks up 1, 2, 3 and onward; setTopSeat
    // drops ranks outside the podium.
    for (int i = 1; i <= top.size(); ++i)
        setTopSeat(top.value(i));
    if (model->rowCount() > 0) {
        m_noData->hide();
        m_info->hide();
        m_view->show();
    }
    m_view->viewport()->update();
}

void RTyrantList::resetTopThree()
{
    for (Seat& seat : m_seats) {
        seat.logo->setPixmap(QPixmap());
        seat.name->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
        seat.name->setText(QStringLiteral("虚位以待"));
        seat.level->hide();
        seat.number->clear();
    }
    m_noData->show();
    m_info->show();
    m_view->hide();
}

void RTyrantList::setTopSeat(const TyrantRankInfo& info)
{
    // m_seats has three entries and is indexed with rank - 1, so a rank outside 1 to 3 must not
    // get past this line.
    if (info.rank < 1 || info.rank > 3)
        return;
    Seat& seat = m_seats[info.rank - 1];
    const QString name
        = QFontMetrics(m_seats[0].name->font()).elidedText(info.userName, Qt::ElideRight, 74, Qt::TextShowMnemonic);
    seat.level->show();
    seat.name->setText(name);
    if (info.isAnonymous) {
        seat.level->hide();
        seat.name->move(seat.anonymousNameAt);
        seat.number->move(seat.anonymousNumberAt);
    } else {
        seat.name->move(seat.nameAt);
        seat.number->move(seat.numberAt);
        seat.level->setLevel(info.funLevel);
        seat.level->show();
    }
    seat.number->setText(QStringLiteral("贡献%1").arg(contributionText(info.rankScore)));

    // The picture is one pixel smaller than its label: 56 for the 57 px label of rank 1, 50 for
    // the 51 px labels of ranks 2 and 3.
    const int side = info.rank == 1 ? 56 : 50;
    QPointer<RTyrantList> self(this);
    QLabel* logo = seat.logo;
    rUserImageInfoManager::getInstance()
        ->requestImageFile(info.headPath, info.headUrl, true)
        .then([self, logo, side](const QString& path) {
            // The raw label pointer is valid only while the popup lives, so self is tested first.
            // An empty path or a picture that fails the size check sets nothing.
            if (!self || path.isEmpty() || !rrUtility::checkImageSize(path, QSize(256, 256)))
                return;
            logo->setPixmap(generatePixmap(QPixmap(path), QRect(0, 0, side, side), side, false, 0, Qt::white));
        })
        .fail([] {});
}

void RTyrantList::viewUserInfo(const QString& userId)
{
    qInfo().noquote() << QStringLiteral("查看资料") << userId;
    rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
}

bool RTyrantList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i) {
            if (watched != m_seats[i].widget)
                continue;
            RTyrantRankModel* model = RLiveMgr::getInstance()->getTyrantRankModel();
            // Seat i stands for rank i + 1. An empty id means there is nobody to show, and an
            // anonymous user's panel is not opened.
            const QString userId = model->findRow(i + 1);
            if (!userId.isEmpty() && !model->topRankIsAnonymous(i + 1))
                viewUserInfo(userId);
            return true; // a press on a seat is taken, whether or not a card opens
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RTyrantList::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}

void RTyrantList::leaveEvent(QEvent* event)
{
    // Moving onto a child widget sends no leave event to the parent, so the popup stays open while
    // the mouse is on its tabs, seats or list.
    hide();
    QWidget::leaveEvent(event);
}
