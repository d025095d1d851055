/*
 * Runs the lucky bag popup: opening a bag puts on its family's skin, shows a daily tip and asks
 * the server for the content, and the window appears once the reply is filled in. firstFill()
 * builds the gift cells; later replies go through reloadLuckyBag() and applyReload(), which alter
 * those cells in place. A counter click sends both counters and then reloads, so the server's
 * numbers win. m_luckBagId names the bag that counters and reloads work on. Replies arrive later,
 * so their callbacks hold a QPointer and do nothing once the window is gone.
 */
#include "room/gift/luckybag/rCommonLuckyBagWidget.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/luckybag/RLuckyBagSkin.h"
#include "room/gift/luckybag/rCommonLuckyBagItem.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/SpecialLuckyBagCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/OutsideText.h"
#include "widgets/RRollLabel.h"
#include "widgets/rSignalsMgr.h"

#include "rutility/RKeptFile.h"
#include "widgets/PlacedLabel.h"
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

namespace {

// Name of the skin's text file, on disk and on the server; it is fetched apart from the pictures
// in m_skinFiles.
const QString kTipFile = QStringLiteral("tip");

QPushButton* bagButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

// Stretches the picture to the label's size without keeping its proportions. A path that does not
// load leaves the label's earlier picture in place.
void setScaledPicture(QLabel* target, const QString& path)
{
    const QPixmap picture(path);
    if (!picture.isNull()) {
        target->setPixmap(picture.scaled(target->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

} // namespace

// How long either tip stays up, in milliseconds; read when a tip is started, so a new value counts
// from the next one on.
int rCommonLuckyBagWidget::s_toastMs = 3000;
// Wait between a gift broadcast and the reload it causes, in milliseconds.
int rCommonLuckyBagWidget::s_namingRefreshMs = 900;

rCommonLuckyBagWidget::rCommonLuckyBagWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setObjectName(QStringLiteral("rCommonLuckyBagWidget"));
    setWindowTitle(QStringLiteral("rSunlightLuckyBagWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(368, 148);
    // Must run before the lines below, which use the buttons it creates and look one of them up by
    // its object name.
    setupForm();

    // Holding a button repeats its click after 500 ms and then every 300 ms, and each repeat sends
    // a request through setCounter(). A button that reaches its limit is disabled there, which
    // ends the repeating.
    for (QPushButton* b : { m_sunlightAdd, m_sunlightSubtract, m_waterAdd, m_waterSubtract }) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(500);
        b->setAutoRepeatInterval(300);
    }
    // Pictures that must be on disk before a newly met skin is put on. The first eight are used by
    // applySkin(), the last two by the cells; a picture added to either place needs its name here
    // too, or it is not fetched.
    m_skinFiles = QStringList { QStringLiteral("luckyBagAdd.png"), QStringLiteral("luckyBagAddOff.png"),
        QStringLiteral("luckyBagMinu.png"), QStringLiteral("luckyBagMinuOff.png"), QStringLiteral("luckyBagWater.png"),
        QStringLiteral("luckyBagSun.png"), QStringLiteral("luckyBagBg.png"), QStringLiteral("luckyBagBtnTip.png"),
        QStringLiteral("luckyBagUpUp.png"), QStringLiteral("luckyBagGiftItemBg.png") };

    connect(m_toastButton, &QPushButton::clicked, this, &rCommonLuckyBagWidget::sltOpenToast);
    connect(&m_toastTimer, &QTimer::timeout, this, &rCommonLuckyBagWidget::sltCloseToast);
    connect(&m_widgetToastTimer, &QTimer::timeout, this, &rCommonLuckyBagWidget::sltCloseWidgetToast);
    // The label's text is the counter itself, so a step starts from what is shown. The bounds
    // match those in setCounter(): from 9 a step up gives qMin(10, 9) = 9, from 0 a step down
    // gives qMax(-1, 0) = 0.
    connect(m_sunlightAdd, &QPushButton::clicked, this,
        [this] { setSunValue(qMin(m_sunlightNum->text().toInt() + 1, 9), true); });
    connect(m_sunlightSubtract, &QPushButton::clicked, this,
        [this] { setSunValue(qMax(m_sunlightNum->text().toInt() - 1, 0), true); });
    connect(m_waterAdd, &QPushButton::clicked, this,
        [this] { setWaterValue(qMin(m_waterNum->text().toInt() + 1, 9), true); });
    connect(m_waterSubtract, &QPushButton::clicked, this,
        [this] { setWaterValue(qMax(m_waterNum->text().toInt() - 1, 0), true); });
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_infoClose")), &QPushButton::clicked, this,
        &rCommonLuckyBagWidget::sltClostGiftInfoWidget);
    connect(m_namingUrl, &QPushButton::clicked, this, &rCommonLuckyBagWidget::openActivityPage);
    const QPointer<rCommonLuckyBagWidget> self(this);
    // The broadcast's text is not looked at: any gift broadcast leads to a reload, provided a
    // naming bag is on show at that moment.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSendGiftBroadCast, this, [self](QString) {
        if (!self || !self->m_isNamingGift || !self->isVisible()) {
            return;
        }
        // The bag id is read when the wait ends, so a bag opened during the wait is the one
        // reloaded. The timer has no receiver object that would cancel it, hence the second check
        // that the window still exists.
        QTimer::singleShot(s_namingRefreshMs, [self] {
            if (self) {
                self->reloadLuckyBag(self->m_luckBagId);
            }
        });
    });
}

rCommonLuckyBagWidget::~rCommonLuckyBagWidget() = default;

// Siblings created later lie on top of earlier ones. m_toast covers the list, and m_widgetToast
// the upper left of the bag, only because they are made after them, so keep this order.
void rCommonLuckyBagWidget::setupForm()
{
    const QString white10 = QStringLiteral("color:#FFFFFF;font-size:10px;");
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setGeometry(0, 0, 367, 148);

    m_gift = new QWidget(frame);
    m_gift->setObjectName(QStringLiteral("widget_gift"));
    m_gift->setGeometry(0, 64, 367, 84);

    auto* counters = new QWidget(m_gift);
    counters->setObjectName(QStringLiteral("widget_BtnWidget"));
    counters->setGeometry(213, 0, 149, 84);
    auto* sun = new QWidget(counters);
    sun->setObjectName(QStringLiteral("widget_sunlight"));
    sun->setGeometry(0, 10, 70, 66);
    auto* water = new QWidget(counters);
    water->setObjectName(QStringLiteral("widget_water"));
    water->setGeometry(72, 10, 75, 66);
    const QString count = QStringLiteral("color:#FFFFFF;font-size:12px;");
    m_sunlight = peltra::placedLabel(sun, "label_sunlight", QRect(0, 10, 36, 36), QString(), QString());
    // The 10 here and in the water label only fills the place until a reply brings the real count.
    m_sunlightNum = peltra::placedLabel(sun, "label_sunlightNum", QRect(7, 50, 20, 12), QStringLiteral("10"), count);
    m_sunlightNum->setAlignment(Qt::AlignCenter);
    m_sunlightAdd = bagButton(sun, "pushButton_sunlightAdd", QRect(40, 8, 24, 24));
    m_sunlightSubtract = bagButton(sun, "pushButton_sunlightSubtract", QRect(40, 36, 24, 24));
    m_water = peltra::placedLabel(water, "label_water", QRect(0, 10, 36, 36), QString(), QString());
    m_waterNum = peltra::placedLabel(water, "label_waterNum", QRect(7, 50, 20, 12), QStringLiteral("10"), count);
    m_waterNum->setAlignment(Qt::AlignCenter);
    m_waterAdd = bagButton(water, "pushButton_waterAdd", QRect(40, 8, 24, 24));
    m_waterSubtract = bagButton(water, "pushButton_waterSubtract", QRect(40, 36, 24, 24));

    m_list = new QListWidget(m_gift);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setGeometry(10, 22, 195, 58);
    m_list->setStyleSheet(QStringLiteral("background:transparent;border:0;"));
    m_list->setFlow(QListView::LeftToRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContentsMargins(0, 1, 0, 1);
    m_list->setFocusPolicy(Qt::NoFocus);

    m_stacked = new QStackedWidget(m_gift);
    m_stacked->setObjectName(QStringLiteral("stackedWidget"));
    m_stacked->setGeometry(20, 0, 321, 22);
    m_stacked->setStyleSheet(QStringLiteral("background:transparent;"));
    // Both pages are made without a parent; addWidget() below makes the stack their owner.
    auto* base = new QWidget();
    base->setObjectName(QStringLiteral("page_base"));
    m_leastPrice = peltra::placedLabel(base, "label_leastPrice", QRect(16, 8, 155, 14),
        QStringLiteral("每次可从福袋中开出<font color=#FFF448>任意一个</font>"), white10);
    auto* naming = new QWidget();
    naming->setObjectName(QStringLiteral("page_naming"));
    m_naming = new RRollLabel(naming);
    m_naming->setObjectName(QStringLiteral("label_naming"));
    m_naming->setGeometry(8, 8, 103, 16);
    m_naming->setStyleSheet(white10);
    m_naming->setText(QStringLiteral("送12个礼盒拿下日冠名"));
    peltra::placedLabel(naming, "label_namingTimeText", QRect(116, 8, 31, 16), QStringLiteral("倒计时"), white10);
    m_namingTime = peltra::placedLabel(naming, "label_namingTime", QRect(149, 8, 27, 16), QStringLiteral("00:00"),
        QStringLiteral("color:#77FFE2;font-size:10px;"));
    m_namingUrl = bagButton(naming, "pushButton_namingUrl", QRect(181, 8, 27, 16));
    m_namingUrl->setText(QStringLiteral("详情>"));
    m_namingUrl->setStyleSheet(QStringLiteral("color:#FFFCA8;font-size:10px;border:0;background:transparent;"));
    m_namingUrl->setCursor(Qt::PointingHandCursor);
    // The order counts: readNaming() picks page 0 for a plain bag and page 1 for a naming bag.
    m_stacked->addWidget(base);
    m_stacked->addWidget(naming);
    m_stacked->setCurrentIndex(0);

    m_toastButton = bagButton(m_gift, "pushButton_toast", QRect(4, 3, 24, 24));
    m_toastButton->setCursor(Qt::PointingHandCursor);
    m_toast = peltra::placedLabel(m_gift, "label_toast", QRect(93, 22, 182, 40),
        QStringLiteral("自由调整左边和右边数量有更大几率\n开出属性相同的年度礼物喔"),
        QStringLiteral("color:#FFFFFF;font-size:10px;background-color:rgba(0,0,0,0.88);border-radius:20px;"));
    m_toast->setAlignment(Qt::AlignCenter);
    // Hidden explicitly, so that showing the window does not bring it up too; the same holds for
    // the gift box and the daily tip below.
    m_toast->hide();

    m_giftInfo = new QWidget(frame);
    m_giftInfo->setObjectName(QStringLiteral("widget_giftInfo"));
    m_giftInfo->setGeometry(2, 10, 201, 52);
    m_giftInfo->setStyleSheet(QStringLiteral("#widget_giftInfo{background-color:rgba(0,0,0,0.88);border-radius:8px;}"));
    m_giftInfo->setAttribute(Qt::WA_StyledBackground);
    auto* infoClose = bagButton(m_giftInfo, "pushButton_infoClose", QRect(187, 5, 7, 7));
    infoClose->setStyleSheet(QStringLiteral("border:0;border-image:url(:/ic_Close_1.png);"));
    m_giftLogo = peltra::placedLabel(m_giftInfo, "label_giftLogo", QRect(8, 8, 28, 28), QString(), QString());
    m_giftName = peltra::placedLabel(m_giftInfo, "label_giftName", QRect(42, 5, 120, 12), QString(), white10);
    m_giftDesc = peltra::placedLabel(m_giftInfo, "label_giftDesc", QRect(40, 17, 150, 27), QString(),
        QStringLiteral("color:#FFFFFF;font-size:9px;"));
    m_giftDesc->setWordWrap(true);
    m_giftInfo->hide();

    m_widgetToast = new QWidget(frame);
    m_widgetToast->setObjectName(QStringLiteral("widget_toast"));
    m_widgetToast->setGeometry(7, 64, 124, 30);
    m_giftToast = peltra::placedLabel(m_widgetToast, "label_giftToast", QRect(0, 0, 124, 24),
        QStringLiteral("点击可查看活动礼物属性"),
        QStringLiteral("color:#FFFFFF;font-size:10px;background-color:rgba(0,0,0,0.8);border-radius:12px;"));
    m_giftToast->setAlignment(Qt::AlignCenter);
    m_widgetToast->hide();
    peltra::placedLabel(frame, "label_corner", QRect(10, 22, 24, 4), QString(), QString());
}

// Answers from the list the last refresh() brought, so a bag is unknown until that reply has
// arrived.
bool rCommonLuckyBagWidget::hasGift(const QString& giftId)
{
    return m_luckBagIds.contains(giftId);
}

void rCommonLuckyBagWidget::refresh()
{
    applySkin();
    const QPointer<rCommonLuckyBagWidget> self(this);
    SpecialLuckyBagCmd_listSpeciaLuckBagId().then([self](const RRServerResponse& response) {
        if (!self || !response.message) {
            return;
        }
        // Replaces the whole list. reloadLuckyBag() relies on it as well: a bag that dropped out
        // is hidden at its next reload. A reply without a message keeps the old list.
        self->m_luckBagIds = response.message->getRepeatedString(QStringLiteral("luckBagId"));
    });
}

// Switches to a bag. The window is not shown here but in firstFill(), when the content has
// arrived; an empty id leaves the current bag as it is.
void rCommonLuckyBagWidget::openLuckyBag(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    // Comes before the request because firstFill() hands the skin folder set here to the new
    // cells.
    loadLuckyBagSkin(giftId);
    m_giftInfo->hide();
    if (m_toast->isVisible()) {
        m_toast->hide();
    }
    m_luckBagId = giftId;
    showTodayTip(giftId);
    const QPointer<rCommonLuckyBagWidget> self(this);
    SpecialLuckyBagCmd_listGiftByLuckBagId(giftId).then([self](const RRServerResponse& response) {
        if (self) {
            self->firstFill(response);
        }
    });
}

// Shows the tip the first time a bag is opened on a given day. Each bag has its own entry under
// LuckyId, so a second bag opened the same day shows the tip once more.
void rCommonLuckyBagWidget::showTodayTip(const QString& bagId)
{
    QSettings ini(QStringLiteral("luckyToday.ini"), RKeptFile::iniFormat());
    const QString stored = ini.value(QStringLiteral("LuckyId/") + bagId, QString()).toString();
    // The server's seconds decide the day, not the computer's clock; the date is then taken in the
    // local time zone.
    const QString today = QDateTime::fromSecsSinceEpoch(RLiveMgr::getInstance()->getServerTime())
                              .toString(QStringLiteral("yyyy-MM-dd"));
    if (stored == today) {
        // The tip may still be up from another bag opened a moment ago.
        m_widgetToastTimer.stop();
        if (m_widgetToast->isVisible()) {
            m_widgetToast->hide();
        }
        return;
    }
    m_widgetToast->show();
    m_widgetToastTimer.start(s_toastMs);
    // Noted when the tip appears, not when it goes, so closing the bag early still counts as
    // shown.
    markShownToday(bagId, today);
}

void rCommonLuckyBagWidget::markShownToday(const QString& bagId, const QString& today)
{
    QSettings ini(QStringLiteral("luckyToday.ini"), RKeptFile::iniFormat());
    const QString key = QStringLiteral("LuckyId/") + bagId;
    if (ini.value(key).toString() != today) {
        ini.setValue(key, today);
        RKeptFile::sync(ini, QStringLiteral("设置（luckyToday.ini）"));
    }
}

// Fills the window anew: price line, counters, one cell per gift and the naming line. A reply
// without a message still shows the window, with an empty list.
void rCommonLuckyBagWidget::firstFill(const RRServerResponse& response)
{
    requireSuccess(response);
    m_list->clear();
    const RProtoMsgPtr msg = response.message;
    if (!msg) {
        show();
        return;
    }
    qint32 sun = 0;
    qint32 water = 0;
    qint32 price = 0;
    msg->getInt32(QStringLiteral("sunValue"), sun, 0);
    msg->getInt32(QStringLiteral("waterValue"), water, 0);
    msg->getInt32(QStringLiteral("popGiftPrice"), price, 0);
    m_leastPrice->setText(QStringLiteral("每次可开出任意1个<font color=#FFF448>%1</font>蓝钻礼物").arg(price));
    // These are the server's own values; with send set they would go straight back and cause a
    // needless reload.
    setSunValue(sun, false);
    setWaterValue(water, false);

    const QVector<RProtoMsgPtr> infos = msg->getMutableRepeatedPtrField(QStringLiteral("infos"));
    // Fits the row to the list's 195 pixels: 3 gifts take 3 x 64 = 192, and 5 take 5 x 39 = 195.
    // Other counts use 36, so 4 gifts take 144, while 6 take 216 and run past the edge, where no
    // scroll bar shows.
    const int width = infos.size() == 3 ? 64 : infos.size() == 5 ? 39 : 36;
    for (const RProtoMsgPtr& info : infos) {
        QString giftId;
        bool showUp = true;
        qint32 exp = 0;
        info->getString(QStringLiteral("giftId"), giftId, QString());
        info->getBool(QStringLiteral("showUp"), showUp, true);
        info->getInt32(QStringLiteral("exp"), exp, 0);
        auto* cell = new rCommonLuckyBagItem(this);
        cell->setResourcePath(m_resPrefix);
        cell->setFixedWidth(width);
        cell->setGiftInfo(giftId, showUp, exp);
        connect(cell, &rCommonLuckyBagItem::sigGiftClick, this, &rCommonLuckyBagWidget::sltOpenGfitToast);
        auto* item = new QListWidgetItem(m_list);
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        // applyReload() finds a gift's cell again by this id.
        item->setData(Qt::UserRole, giftId);
        item->setSizeHint(QSize(width, 72));
        // The list becomes the owner of the cell here, so clear() also removes it when the next
        // bag is filled in.
        m_list->setItemWidget(item, cell);
    }
    readNaming(response, false);
    show();
}

// Asks for the bag's content again after a counter change or a gift broadcast. A bag no longer in
// m_luckBagIds hides the window instead, without a request.
void rCommonLuckyBagWidget::reloadLuckyBag(const QString& bagId)
{
    if (bagId.isEmpty()) {
        return;
    }
    if (!m_luckBagIds.contains(bagId)) {
        hide();
        return;
    }
    const QPointer<rCommonLuckyBagWidget> self(this);
    SpecialLuckyBagCmd_listGiftByLuckBagId(bagId).then([self](const RRServerResponse& response) {
        if (self) {
            self->applyReload(response);
        }
    });
}

// Updates counters, arrows and the naming line. The price line, the cells and their numbers stay
// as firstFill() left them, so a gift that is new in the reply gets no cell.
void rCommonLuckyBagWidget::applyReload(const RRServerResponse& response)
{
    requireSuccess(response);
    const RProtoMsgPtr msg = response.message;
    if (msg) {
        qint32 sun = 0;
        qint32 water = 0;
        msg->getInt32(QStringLiteral("sunValue"), sun, 0);
        msg->getInt32(QStringLiteral("waterValue"), water, 0);
        setSunValue(sun, false);
        setWaterValue(water, false);
        for (const RProtoMsgPtr& info : msg->getMutableRepeatedPtrField(QStringLiteral("infos"))) {
            QString giftId;
            bool showUp = true;
            info->getString(QStringLiteral("giftId"), giftId, QString());
            info->getBool(QStringLiteral("showUp"), showUp, true);
            // The search goes on after a hit, so if a gift has two cells, both get the new arrow
            // state.
            for (int row = 0; row < m_list->count(); ++row) {
                QListWidgetItem* item = m_list->item(row);
                if (item->data(Qt::UserRole).toString() == giftId) {
                    if (auto* cell = qobject_cast<rCommonLuckyBagItem*>(m_list->itemWidget(item))) {
                        cell->setUpVisible(showUp);
                    }
                }
            }
        }
        readNaming(response, true);
    }
    show();
}

// Callers must have checked that the response has a message. With always set, as on a reload, the
// page is chosen even when the reply carries no giftNamingInfo; on a first fill such a reply
// leaves the flag and the page as they were.
void rCommonLuckyBagWidget::readNaming(const RRServerResponse& response, bool always)
{
    bool isNaming = true;
    response.message->getBool(QStringLiteral("isNamingGift"), isNaming, true);
    const RProtoMsgPtr naming = response.message->getMutableMessage(QStringLiteral("giftNamingInfo"));
    if (always || naming) {
        // The broadcast handler in the constructor reads this flag and reloads naming bags only.
        m_isNamingGift = isNaming;
        m_stacked->setCurrentIndex(isNaming ? 1 : 0);
    }
    if (!naming) {
        return;
    }
    stGiftNamingInfo info;
    naming->getInt64(QStringLiteral("scoreGap"), info.scoreGap, 0);
    naming->getString(QStringLiteral("activityUrl"), info.activityUrl, QString());
    naming->getInt64(QStringLiteral("expireTime"), info.expireTime, 0);
    naming->getString(QStringLiteral("namingText"), info.namingText, QString());
    naming->getInt64(QStringLiteral("rank"), info.rank, 0);
    setNamingInfo(info);
}

void rCommonLuckyBagWidget::setSunValue(int value, bool send)
{
    setCounter(true, value, send);
}

void rCommonLuckyBagWidget::setWaterValue(int value, bool send)
{
    setCounter(false, value, send);
}

// Sets the sun or the water counter and, with send, passes both on to the server. At 0 the minus
// button goes off, at 9 the plus button. The value is not clamped here: a 10 from the server is
// shown as 10, with plus off.
void rCommonLuckyBagWidget::setCounter(bool sun, int value, bool send)
{
    (sun ? m_sunlightSubtract : m_waterSubtract)->setEnabled(value > 0);
    (sun ? m_sunlightAdd : m_waterAdd)->setEnabled(value < 9);
    (sun ? m_sunlightNum : m_waterNum)->setText(QString::number(value));
    if (!send) {
        return;
    }
    // The label is already written, so the request carries this counter's new value and the
    // other's current one: sun raised from 3 to 4 with water at 6 sends 4 and 6. The reload that
    // follows sets the counters with send false, which ends the chain.
    const QPointer<rCommonLuckyBagWidget> self(this);
    SpecialLuckyBagCmd_luckBagSunWaterConfig(m_luckBagId, m_sunlightNum->text().toInt(), m_waterNum->text().toInt())
        .then([self](const RRServerResponse&) {
            if (self) {
                self->reloadLuckyBag(self->m_luckBagId);
            }
        });
}

// Drops the seconds: 5,430,000 ms is 90 whole minutes, which gives 90 % 60 = 30 minutes and 1
// hour, so "01:30". The markers stand in reverse because the minutes are filled in first.
QString rCommonLuckyBagWidget::namingTimeText(qint64 expireMs)
{
    const qint64 minutes = (expireMs / 60000) % 60;
    const qint64 hours = (expireMs / 3600000) % 60;
    return QStringLiteral("%2:%1").arg(minutes, 2, 10, QLatin1Char('0')).arg(hours, 2, 10, QLatin1Char('0'));
}

// Keeps the naming data of a reply and writes it out once. The time shown does not tick; it
// changes with the next reply.
void rCommonLuckyBagWidget::setNamingInfo(const stGiftNamingInfo& info)
{
    m_scoreGap = info.scoreGap;
    m_activityUrl = info.activityUrl;
    m_expireTime = info.expireTime;
    m_namingText = info.namingText;
    m_rank = info.rank;
    // The server's text marks the place of the gap with []: a gap of 12 turns "送[]个" into "送12个".
    m_namingText.replace(QStringLiteral("[]"), QString::number(m_scoreGap));
    m_naming->setText(m_namingText);
    m_namingTime->setText(namingTimeText(m_expireTime));
}

void rCommonLuckyBagWidget::openActivityPage()
{
    // A relative path gets the configured web server in front; an address starting with "http" is
    // used as it is. The completed address stays in the field until the next naming reply replaces
    // it.
    if (!m_activityUrl.startsWith(QLatin1String("http"))) {
        m_activityUrl = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_activityUrl;
    }
    emit RLiveMgr::getInstance()->sigOpenBrowser(m_activityUrl, true, false);
}

// ---------------------------------------------------------------- skin

void rCommonLuckyBagWidget::loadLuckyBagSkin(const QString& bagId)
{
    // A bag id without a group keeps whatever skin is on.
    const QString group = RLuckyBagSkin::groupOf(bagId);
    if (group.isEmpty()) {
        qInfo() << "rCommonLuckyBagWidget::loadLuckyBagSkin no skin for the bag id" << bagId;
        return;
    }
    if (group == m_resGroup) {
        return;
    }
    // Both fields must be set before a fetch starts, because the callbacks below use them to tell
    // which skin is on show.
    m_resGroup = group;
    m_resPrefix = RLuckyBagSkin::localFolder(group);
    // A group met before is not searched or fetched again for pictures; its background picture
    // being on disk is enough to put the skin on.
    if (m_loadedGroups.contains(group)) {
        if (QFileInfo::exists(m_resPrefix + QStringLiteral("luckyBagBg.png"))) {
            applySkin();
        }
    } else {
        m_loadedGroups.insert(group);
        QStringList missing;
        for (const QString& name : qAsConst(m_skinFiles)) {
            if (!QFileInfo::exists(m_resPrefix + name)) {
                missing << name;
            }
        }
        // Stored before the fetches, whose callbacks strike names from it. With 8 of the 10
        // pictures on disk, 2 names are listed, and the skin goes on when the second has arrived,
        // so it does not appear half finished.
        m_missingSkinFiles.insert(group, missing);
        if (missing.isEmpty()) {
            applySkin();
        }
        const QPointer<rCommonLuckyBagWidget> self(this);
        for (const QString& name : missing) {
            RLuckyBagSkin::fetch(group, name).then([self, name](bool present) {
                if (!self || !present) {
                    return;
                }
                // Struck from the list of the group shown now.
                QStringList& left = self->m_missingSkinFiles[self->m_resGroup];
                // Only a name that was really struck can complete the skin. A failed fetch
                // returned above, so its name stays listed.
                if (left.removeAll(name) > 0 && left.isEmpty()) {
                    self->applySkin();
                }
            });
        }
    }
    if (QFileInfo::exists(m_resPrefix + kTipFile)) {
        readTips();
    } else {
        const QPointer<rCommonLuckyBagWidget> self(this);
        const QString prefix = m_resPrefix;
        // The tip texts do not hold up the pictures. The folder is compared because another group
        // may have been chosen during the fetch, and a late file must not lead to reading for the
        // wrong one.
        RLuckyBagSkin::fetch(group, kTipFile).then([self, prefix](bool present) {
            if (self && present && self->m_resPrefix == prefix) {
                self->readTips();
            }
        });
    }
}

void rCommonLuckyBagWidget::readTips()
{
    QFile file(m_resPrefix + kTipFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // A tip file is a few short texts; a larger one is not read.
    const QJsonObject tips = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    // A key that is missing or not a string gives an empty text, and so does a file that is not
    // valid JSON.
    m_giftToast->setText(tips.value(QStringLiteral("autoTip")).toString());
    m_toast->setText(tips.value(QStringLiteral("btnTip")).toString());
}

// Points the counters, the bag's background and the tip button at the current skin folder. The
// cells are not touched; they get the folder from firstFill() when they are built.
void rCommonLuckyBagWidget::applySkin()
{
    const QString& p = m_resPrefix;
    // One arg() call fills both %1 markers. The :!enabled rule shows the "off" picture when
    // setCounter() disables the button at its limit.
    const QString add
        = QStringLiteral("QPushButton{border-image: url(%1luckyBagAdd.png);}QPushButton:!enabled{border-image: "
                         "url(%1luckyBagAddOff.png);}")
              .arg(p);
    const QString minus = QStringLiteral("QPushButton{border-image: url(%1luckyBagMinu.png);}QPushButton:!enabled{"
                                         "border-image: url(%1luckyBagMinuOff.png);}")
                              .arg(p);
    m_waterAdd->setStyleSheet(add);
    m_waterSubtract->setStyleSheet(minus);
    m_water->setStyleSheet(QStringLiteral("border-image: url(%1luckyBagWater.png);").arg(p));
    m_sunlightAdd->setStyleSheet(add);
    m_sunlightSubtract->setStyleSheet(minus);
    m_sunlight->setStyleSheet(QStringLiteral("border-image: url(%1luckyBagSun.png);").arg(p));
    // Bound to the object name, so the children of the bag do not take on its background.
    m_gift->setStyleSheet(QStringLiteral("#widget_gift{border-image: url(%1luckyBagBg.png);}").arg(p));
    m_toastButton->setStyleSheet(QStringLiteral("border:0;border-image: url(%1luckyBagBtnTip.png);").arg(p));
}

// ---------------------------------------------------------------- boxes and tips

void rCommonLuckyBagWidget::sltOpenGfitToast(QString giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    outsidetext::setPlain(m_giftName, info.giftName);
    outsidetext::setPlain(m_giftDesc, info.giftDesc);
    setScaledPicture(m_giftLogo, gifts->getGiftImagePathById(giftId));
    // A click on the gift whose box is open closes it, while a click on another gift only swaps
    // the content: A opens the box, B changes it, B again closes it.
    if (m_giftInfo->isHidden()) {
        m_giftInfo->show();
    } else if (giftId == m_infoGiftId) {
        m_giftInfo->hide();
    }
    // Stored last, because the comparison above needs the gift of the previous click.
    m_infoGiftId = giftId;
}

void rCommonLuckyBagWidget::sltOpenToast()
{
    m_toast->show();
    // A further click while the tip is up starts the full time anew.
    m_toastTimer.start(s_toastMs);
}

void rCommonLuckyBagWidget::sltClostGiftInfoWidget()
{
    m_giftInfo->hide();
}

void rCommonLuckyBagWidget::sltCloseToast()
{
    // A QTimer repeats unless told otherwise, so it is stopped at its first timeout.
    m_toastTimer.stop();
    if (m_toast->isVisible()) {
        m_toast->hide();
    }
}

void rCommonLuckyBagWidget::sltCloseWidgetToast()
{
    m_widgetToastTimer.stop();
    if (m_widgetToast->isVisible()) {
        m_widgetToast->hide();
    }
}

void rCommonLuckyBagWidget::closeEvent(QCloseEvent* event)
{
    // The box is a child with its own hidden state; without this it would reappear when the bag is
    // next shown.
    m_giftInfo->close();
    rLuckyBagBase::closeEvent(event);
}
