/*
 * Shows a lucky bag as a bar with two pages: the gifts it can yield, and the progress towards a
 * gift that is certain once the bar is full. openLuckyBag checks the id against m_giftIds and
 * sends two requests, whose replies fill the pages, show the window and switch to their own page.
 * fillProgress works with the gift ids and experience values that fillContents stored. The bar's
 * background is downloaded, with a built-in picture as fallback. Callbacks hold the widget by
 * QPointer, since it can be destroyed while a request runs.
 */
#include "room/gift/luckybag/rTanabataLuckBagWidget.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/luckybag/RLuckyBagSkin.h"
#include "rutility/RRPromiseError.h"
#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/SpecialLuckyBagCmd.h"
#include "service/requests/WishPoolCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/OutsideText.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>

#include <cmath>

namespace {

constexpr int kProgressImagesDefine = 179;
const QString kText9 = QStringLiteral("color:#FFFFFF;font-size:9px;font-family:\"微软雅黑\";");

// Builds a label whose object name serves style sheets and findChild; icon labels pass an empty
// style because they hold no text.
QLabel* bagLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style = kText9)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    return l;
}

QString shownGiftName(const QString& giftId)
{
    const QString name = RGiftListMgr::getInstance()->getGiftInfoById(giftId).giftName;
    return name.isEmpty() ? giftId : name;
}

void setScaled(QLabel* target, const QString& path, const QSize& size)
{
    const QPixmap picture(path);
    // A missing or unreadable file leaves the label's present picture in place.
    if (!picture.isNull()) {
        target->setPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

// Only picture data within the cap are written as a bar image.
bool isPicture(const QByteArray& data)
{
    // The byte count is checked first, so an oversized reply is turned down before decoding
    // starts.
    if (data.isEmpty() || data.size() > rTanabataLuckBagWidget::s_maxBackgroundBytes) {
        return false;
    }
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is read without decoding the pixels; a format that does not report one gives an
    // invalid size and is rejected.
    const QSize size = reader.size();
    // The cap is on the area, 16777216 pixels, so 8192 by 2048 still passes. qint64 keeps the
    // product from overflowing: 65536 by 65536 does not fit in an int. read comes last, so sizes
    // over the cap are not decoded.
    return size.isValid() && qint64(size.width()) * size.height() <= 4096LL * 4096 && !reader.read().isNull();
}

} // namespace

// 4194304 bytes; a picture of exactly this size is still accepted.
int rTanabataLuckBagWidget::s_maxBackgroundBytes = 4 * 1024 * 1024;
int rTanabataLuckBagWidget::s_progressReloadMs = 1000;

rTanabataLuckBagWidget::rTanabataLuckBagWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    // Qt::Dialog makes this a window of its own even with a parent, so it is activated and
    // deactivated separately from the parent's window.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    // Has to come before the connections: they find the buttons by the object names set there, and
    // a renamed button would leave its connection unmade.
    setupForm();
    // Children appear together with their parent unless hidden explicitly.
    m_prompt->hide();
    m_tipProbability->hide();
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_quest")), &QPushButton::clicked, this,
        &rTanabataLuckBagWidget::sltOpenToast);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this,
        &rTanabataLuckBagWidget::sltCloseToast);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close_2")), &QPushButton::clicked, this,
        &rTanabataLuckBagWidget::sltCloseToast);
    connect(&m_progressTimer, &QTimer::timeout, this, &rTanabataLuckBagWidget::sltUpdateTimerOuttime);
    connect(m_detail, &QPushButton::clicked, this, &rTanabataLuckBagWidget::sltOpenDetail);
    connect(RSystemConfigMgr::getInstance(), &RSystemConfigMgr::sigChangeSystemConfigData, this,
        &rTanabataLuckBagWidget::sltUpdateNoUseDefaultProgressBg);
    m_stacked->setCurrentIndex(0);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContentsMargins(1, 2, 1, 2);
    // Fills m_progressImageIds now rather than at the first change signal.
    sltUpdateNoUseDefaultProgressBg();
}

rTanabataLuckBagWidget::~rTanabataLuckBagWidget() = default;

// Lays the window out in fixed pixels: the hint panels use the strip above y = 90 and the bar the
// 56 pixels below it, which add up to the height of 146. Widgets created with a parent are deleted
// by it.
void rTanabataLuckBagWidget::setupForm()
{
    setObjectName(QStringLiteral("rTanabataLuckBagWidget"));
    setWindowTitle(QStringLiteral("rTanabataLuckBagWidget"));
    resize(360, 146);
    m_bar = new QWidget(this);
    // setBackground selects the bar by this name, so the two have to change together.
    m_bar->setObjectName(QStringLiteral("widget"));
    m_bar->setGeometry(0, 90, 359, 56);
    m_bagIcon = bagLabel(m_bar, "label_luckBagIcon", QRect(6, 13, 30, 30), QString());
    m_luckDesc = bagLabel(m_bar, "label_luckDesc", QRect(38, 15, 81, 26));
    m_luckDesc->setWordWrap(true);
    m_luckDesc->setText(QStringLiteral("每次可开出任意1个<font color=#fff448>2000</font>蓝钻礼物"));

    m_stacked = new QStackedWidget(m_bar);
    m_stacked->setObjectName(QStringLiteral("stackedWidget"));
    m_stacked->setGeometry(120, 1, 237, 54);
    m_stacked->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* normal = new QWidget();
    normal->setObjectName(QStringLiteral("page_normal"));
    auto* scroll = new QScrollArea(normal);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setGeometry(0, 2, 237, 52);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(contents);
    // Same rectangle as the scroll area and created later, so it lies on top.
    m_list = new QListWidget(normal);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setGeometry(0, 2, 237, 52);
    m_list->setStyleSheet(QStringLiteral("background:transparent;border:0;"));
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* collection = new QWidget();
    collection->setObjectName(QStringLiteral("page_collection"));
    auto* pro = new QWidget(collection);
    pro->setObjectName(QStringLiteral("widget_proGiftWidget"));
    pro->setGeometry(62, 0, 188, 56);
    m_proIcon = bagLabel(pro, "label_proIcon", QRect(25, 6, 36, 36), QString());
    m_proName = bagLabel(pro, "label_proName", QRect(79, 6, 74, 12));
    m_proName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_proNum = bagLabel(pro, "label_proNum", QRect(79, 20, 74, 12));
    auto* collectionText = bagLabel(pro, "label_collection", QRect(79, 33, 30, 12));
    collectionText->setText(QStringLiteral("典藏值:"));
    m_proBar = new QProgressBar(pro);
    m_proBar->setObjectName(QStringLiteral("progressBar_proGift"));
    m_proBar->setGeometry(111, 36, 50, 9);
    m_proBar->setTextVisible(false);
    // applyProgressStyle replaces this whole sheet, not just the pictures in it.
    m_proBar->setStyleSheet(
        QStringLiteral("QProgressBar{border-radius:4px;background:rgba(220, 31, 120, 1);border:none;}"
                       "QProgressBar::chunk{border-radius:2px;background-image:url(:/gift/gift/luckybag/2023Spring/"
                       "bagProgress.png);}"));
    m_normalIcon = bagLabel(collection, "label_normalIcon", QRect(12, 3, 36, 36), QString());
    m_normalName = bagLabel(collection, "label_normalName", QRect(4, 40, 54, 12));
    m_normalName->setAlignment(Qt::AlignCenter);
    // The order fixes the page indexes that showPage and sltOpenToast rely on: 0 for the gift
    // list, 1 for the collection. addWidget also takes over the two pages, which were created
    // without a parent.
    m_stacked->addWidget(normal);
    m_stacked->addWidget(collection);

    // Overlaps the right end of the stack (x 324 to 358 against 120 to 357), so it has to be
    // created after it to stay on top and receive clicks.
    m_quest = new QWidget(m_bar);
    m_quest->setObjectName(QStringLiteral("widget_quest"));
    m_quest->setGeometry(324, 1, 34, 29);
    m_quest->setStyleSheet(
        QStringLiteral("#widget_quest{background:transparent;border-image:url(:/gift/gift/wenhao.png);}"));
    auto* quest = new QPushButton(m_quest);
    quest->setObjectName(QStringLiteral("pushButton_quest"));
    quest->setGeometry(15, 3, 14, 14);
    quest->setFlat(true);
    quest->setStyleSheet(QStringLiteral("background:transparent;border:0;"));
    quest->setCursor(Qt::PointingHandCursor);

    // Just the body of a rule: both panels put their own name selector in front, which keeps the
    // dark background off their labels and buttons.
    const QString panel = QStringLiteral("{border-radius:8px;background-color:rgba(0, 0, 0, 0.8);}");
    const QString closeStyle = QStringLiteral("border:0;border-image:url(:/gift/gift/colse.png);");
    m_prompt = new QWidget(this);
    m_prompt->setObjectName(QStringLiteral("widget_prompt"));
    m_prompt->setGeometry(155, 1, 201, 84);
    m_prompt->setAttribute(Qt::WA_StyledBackground);
    m_prompt->setStyleSheet(QStringLiteral("#widget_prompt") + panel);
    auto* close = new QPushButton(m_prompt);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(185, 4, 12, 12);
    close->setStyleSheet(closeStyle);
    close->setCursor(Qt::PointingHandCursor);
    m_rules = bagLabel(m_prompt, "label", QRect(8, 7, 175, 71));
    m_rules->setWordWrap(true);

    m_tipProbability = new QWidget(this);
    m_tipProbability->setObjectName(QStringLiteral("widget_tipProbability"));
    m_tipProbability->setGeometry(154, 13, 201, 72);
    m_tipProbability->setAttribute(Qt::WA_StyledBackground);
    m_tipProbability->setStyleSheet(QStringLiteral("#widget_tipProbability") + panel);
    auto* close2 = new QPushButton(m_tipProbability);
    close2->setObjectName(QStringLiteral("pushButton_close_2"));
    close2->setGeometry(185, 4, 12, 12);
    close2->setStyleSheet(closeStyle);
    close2->setCursor(Qt::PointingHandCursor);
    m_probability = bagLabel(m_tipProbability, "label_tipProbability", QRect(8, 7, 175, 71));
    m_probability->setWordWrap(true);
    m_detail = new QPushButton(QStringLiteral("查看活动详情"), m_tipProbability);
    m_detail->setObjectName(QStringLiteral("pushButton_detail"));
    // A starting place; sltOpenToast moves the link according to the text length.
    m_detail->setGeometry(120, 40, 58, 11);
    m_detail->setStyleSheet(
        QStringLiteral("border:0;border-bottom:1px solid "
                       "rgb(102,204,255);color:rgb(102,204,255);font-size:9px;background:transparent;"));
    m_detail->setCursor(Qt::PointingHandCursor);
}

bool rTanabataLuckBagWidget::hasGift(const QString& giftId)
{
    // Answers from the list alone, so an id is known only after addDefaultGiftIds or refresh has
    // put it there.
    return m_giftIds.contains(giftId);
}

// Appends without looking for duplicates; refresh replaces the list as a whole.
void rTanabataLuckBagWidget::addDefaultGiftIds()
{
    for (const char* id : { "A167G08", "A167G07", "A167G06", "A167G05", "A167G04", "A167G03", "A167G02", "A167G01" }) {
        m_giftIds.append(QLatin1String(id));
    }
}

void rTanabataLuckBagWidget::refresh()
{
    const QPointer<rTanabataLuckBagWidget> self(this);
    WishPoolCmd_getLuckyBagGiftIds().then([self](const RRServerResponse& response) {
        if (self && response.message) {
            // Replaces rather than merges: a reply with an empty list leaves no gift handled by
            // this popup, while one without a message keeps the current ids.
            self->m_giftIds = response.message->getRepeatedString(QStringLiteral("giftIds"));
        }
    });
}

// An empty id changes nothing and an unknown one hides the popup. For a known id it is the reply
// handlers that show the window, once they have filled it.
void rTanabataLuckBagWidget::openLuckyBag(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    if (!m_giftIds.contains(giftId)) {
        hide();
        return;
    }
    // sltOpenToast and sltOpenDetail look up their texts and link by this id.
    m_currentGiftId = giftId;
    m_prompt->hide();
    m_tipProbability->hide();
    loadGiftDesc(giftId);
    loadProgress(giftId);
}

void rTanabataLuckBagWidget::setBagIcon(const QString& giftId)
{
    setGiftIcon(m_bagIcon, giftId);
}

void rTanabataLuckBagWidget::setGiftIcon(QLabel* target, const QString& giftId)
{
    setScaled(target, RGiftListMgr::getInstance()->getGiftImagePathById(giftId), target->size());
}

void rTanabataLuckBagWidget::setGiftName(QLabel* target, const QString& giftId)
{
    // Cut to the label's current width, so the geometry has to be set before this call.
    target->setText(target->fontMetrics().elidedText(shownGiftName(giftId), Qt::ElideRight, target->width()));
}

void rTanabataLuckBagWidget::loadGiftDesc(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    if (!m_giftIds.contains(giftId)) {
        hide();
        return;
    }
    setBagIcon(giftId);
    const QPointer<rTanabataLuckBagWidget> self(this);
    SpecialLuckyBagCmd_listGiftDescByLuckyBagId(giftId).then([self, giftId](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        requireSuccess(response);
        if (!response.message) {
            return;
        }
        // The contents go in before show, so the window does not come up with the previous bag's
        // gifts.
        self->fillContents(response);
        self->loadBackground(giftId);
        self->setQuestVisible(giftId);
        self->show();
    });
}

void rTanabataLuckBagWidget::fillContents(const RRServerResponse& response)
{
    m_list->clear();
    // Starts over with each reply, unlike m_giftExp, which gathers values across bags and
    // overwrites those of a repeated gift.
    m_bagGiftIds.clear();
    qint32 price = 0;
    response.message->getInt32(QStringLiteral("popGiftPrice"), price, 0);
    m_luckDesc->setText(QStringLiteral("每次可开出任意1个<font color=#FFF448>%1</font>蓝钻礼物").arg(price));
    const QVector<RProtoMsgPtr> infos = response.message->getMutableRepeatedPtrField(QStringLiteral("infos"));
    const int n = infos.size();
    const bool few = n >= 1 && n <= 4;
    // Set against the list's 237 pixels: three gifts take 3 * 80 = 240, four take 4 * 60 = 240 and
    // five take 5 * 46 = 230. From six on (276) the row is wider than the list.
    const int itemWidth = n >= 1 && n <= 3 ? 80 : n == 4 ? 60 : 46;
    if (few) {
        m_list->setContentsMargins(18, 2, 18, 2);
    } else {
        m_list->setContentsMargins(1, 2, 1, 2);
    }
    const QString nameStyle
        = QStringLiteral("QLabel{font-size: 9px; font-family: \"微软雅黑\"; color: rgba(255,255,255,1);}");
    for (const RProtoMsgPtr& info : infos) {
        QString giftId;
        qint32 exp = 0;
        info->getString(QStringLiteral("giftId"), giftId, QString());
        info->getInt32(QStringLiteral("exp"), exp, 0);
        m_bagGiftIds.append(giftId);
        m_giftExp.insert(giftId, exp);
        const int cellWidth = n <= 4 ? 60 : 50;
        auto* cell = new QWidget();
        cell->resize(cellWidth, 50);
        auto* image = new QLabel(cell);
        // 12 centres the 36 pixel icon in a 60 pixel cell: (60 - 36) / 2.
        image->setGeometry(n <= 4 ? 12 : 4, 2, 36, 36);
        setScaled(image, RGiftListMgr::getInstance()->getGiftImagePathById(giftId), QSize(36, 36));
        auto* name = new QLabel(cell);
        name->setGeometry(0, 39, cellWidth, 10);
        name->setStyleSheet(nameStyle);
        name->setAlignment(Qt::AlignCenter);
        setGiftName(name, giftId);
        auto* item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, giftId);
        item->setSizeHint(QSize(itemWidth, 50));
        // The list takes ownership of the cell, so clearing the list also removes the cells of the
        // previous bag.
        m_list->setItemWidget(item, cell);
    }
    showPage(false);
}

// Maps progress p to a bar position on a scale of t, in three stretches that lift small values.
// With t = 1000, p = 1 gives 131, p = 50 gives 180, p = 100 gives 231 and p = 550 gives 577.
qint64 rTanabataLuckBagWidget::barValue(qint64 p, qint64 t)
{
    if (p < 1) {
        return 0;
    }
    if (p == 1) {
        return t * 131 / 1000;
    }
    if (p <= 100) {
        // Adds up to a tenth of t to the 13.1 percent that p = 1 gives. t / 10 and t * 131 / 1000
        // are whole-number divisions, done before the conversion to double.
        return qint64(std::trunc(double(p - 1) / 99.0 * double(t / 10) + double(t * 131 / 1000)));
    }
    // No threshold to fill: an empty bar rather than a division by zero.
    if (t == 0) {
        // The branches above need no such check, as they do not divide by t.
        return 0;
    }
    // Past 100 the slope is about 0.769 per unit of progress, on top of the 23.1 percent of t
    // where the previous stretch ends. For t = 1000 and p = 550, d is 769 * 450 = 346050, and
    // 346.05 + 231 is cut to 577.
    const qint64 d = (t * 769 / 1000) * (p - 100);
    return qint64(std::trunc(double(d) / double(t) + double(t * 231 / 1000)));
}

void rTanabataLuckBagWidget::loadProgress(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    if (!m_giftIds.contains(giftId)) {
        hide();
        return;
    }
    // Runs before the request, so pictures already on disk are in place when the reply draws the
    // bar.
    loadProgressImages(giftId);
    // Needed for the timer path, which gets here without loadGiftDesc.
    setBagIcon(giftId);
    const QPointer<rTanabataLuckBagWidget> self(this);
    SpecialLuckyBagCmd_getProgressByLuckyBagId(giftId).then([self](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        requireSuccess(response);
        if (response.message) {
            self->fillProgress(response);
        }
    });
}

void rTanabataLuckBagWidget::fillProgress(const RRServerResponse& response)
{
    qint64 threshold = 0;
    qint64 progress = 0;
    QString openGiftId;
    response.message->getInt64(QStringLiteral("thresholdValue"), threshold, 0);
    response.message->getInt64(QStringLiteral("progress"), progress, 0);
    response.message->getString(QStringLiteral("openGiftId"), openGiftId, QString());
    QString other;
    // Keeps the last gift that differs from openGiftId: with A, B, C stored and C as openGiftId,
    // other becomes B. In a bag of two it is simply the remaining gift; with no stored ids it
    // stays empty.
    for (const QString& id : qAsConst(m_bagGiftIds)) {
        if (id != openGiftId) {
            other = id;
        }
    }
    setCollectionGifts(other, openGiftId);
    // The range goes first, because QProgressBar ignores a value outside its current range.
    m_proBar->setMinimum(0);
    // The bar counts in int while the reply carries 64 bits, so larger thresholds are capped at
    // 2147483647 and negative ones become 0.
    m_proBar->setMaximum(int(qBound<qint64>(0, threshold, std::numeric_limits<int>::max())));
    const qint64 value = barValue(progress, threshold);
    // Minimum and maximum both 0 would put the bar in its busy state, so a range up to 100 is used
    // to draw it empty.
    if (threshold == 0 && progress == 0) {
        m_proBar->setMaximum(100);
        m_proBar->setValue(0);
    } else {
        m_proBar->setValue(int(qBound<qint64>(0, value, std::numeric_limits<int>::max())));
    }
    qInfo() << "进度条值 ：" << value << " 真正的值：" << progress << " 总值 ： " << threshold;
    showPage(true);
    // Shown whether or not the gift has a link: on this page the button opens the rule text, which
    // needs none.
    m_quest->show();
    repaint();
    show();
}

void rTanabataLuckBagWidget::setCollectionGifts(const QString& otherGiftId, const QString& openGiftId)
{
    setGiftName(m_proName, openGiftId);
    // Reads the label back, so the rules quote the name as displayed, including an id fallback or
    // an ellipsis.
    setRuleText(m_proName->text());
    setScaled(m_proIcon, RGiftListMgr::getInstance()->getGiftImagePathById(openGiftId), m_proIcon->size());
    m_normalName->setText(QStringLiteral("%1经验").arg(m_giftExp.value(otherGiftId, 0)));
    m_proNum->setText(QStringLiteral("%1经验").arg(m_giftExp.value(openGiftId, 0)));
    setScaled(m_normalIcon, RGiftListMgr::getInstance()->getGiftImagePathById(otherGiftId), m_normalIcon->size());
}

void rTanabataLuckBagWidget::setRuleText(const QString& name)
{
    // A single arg call fills both places marked %1; the percent sign after 100 is not followed by
    // a digit and stays as it is.
    m_rules->setText(
        QStringLiteral("1、每次送出该礼包将累计典藏值；\n2、典藏值达到100%时，下次送出该礼包，必定开出【%1】"
                       "礼物；\n 3、每次从该礼包中开出【%1】礼物时，典藏值将会清空重置。")
            .arg(name));
}

void rTanabataLuckBagWidget::showPage(bool collection)
{
    // The hints belong to one page each, so both are closed whenever a page is chosen.
    m_stacked->setCurrentIndex(collection ? 1 : 0);
    m_prompt->hide();
    m_tipProbability->hide();
}

void rTanabataLuckBagWidget::setQuestVisible(const QString& giftId)
{
    m_quest->setVisible(!RGiftListMgr::getInstance()->getGiftInfoById(giftId).linkUrl.isEmpty());
}

void rTanabataLuckBagWidget::sltOpenToast()
{
    if (m_stacked->currentIndex() == 1) {
        m_prompt->show();
        return;
    }
    m_tipProbability->show();
    const RGiftInfo info = RGiftListMgr::getInstance()->getGiftInfoById(m_currentGiftId);
    const int textWidth = m_probability->fontMetrics().horizontalAdvance(info.probabilityDesc);
    // Keeps the divisor below from being zero.
    const int labelWidth = qMax(1, m_probability->width());
    outsidetext::setPlain(m_probability, QStringLiteral("%1概率说明：\n").arg(info.giftName) + info.probabilityDesc);
    const int lines = textWidth / labelWidth;
    const int rest = textWidth % labelWidth;
    // 15 pixels a line: the full lines, one for the title and one for a remainder. A text 400
    // pixels long in a label of 175 gives lines = 2, rest = 50 and a height of 4 * 15 = 60.
    const int height = (lines + 1 + (rest > 0 ? 1 : 0)) * 15;
    m_probability->setMinimumHeight(height);
    m_probability->setMaximumHeight(height);
    const int x = m_probability->x();
    const int y = m_probability->y();
    // The link goes on the last line when its 58 pixels fit behind the text. In the example 175 -
    // 50 = 125 is enough, so with the label at (8, 7) it lands at (68, 52); a rest of 150 leaves
    // 25, and the link gets a line of its own at (8, 67).
    if (rest > 0 && m_detail->width() <= labelWidth - rest) {
        m_detail->move(x + rest + 10, y + height - 15);
    } else {
        m_detail->move(x, y + height);
    }
    m_detail->setVisible(!info.linkUrl.isEmpty());
}

void rTanabataLuckBagWidget::sltCloseToast()
{
    m_prompt->hide();
    m_tipProbability->hide();
}

void rTanabataLuckBagWidget::sltOpenDetail()
{
    QString link = RGiftListMgr::getInstance()->getGiftInfoById(m_currentGiftId).linkUrl;
    if (link.isEmpty()) {
        return;
    }
    // A link without the http prefix is taken as a path on the configured server. The two are
    // joined as they stand, so one of them has to bring the slash between them.
    if (!link.startsWith(QLatin1String("http"))) {
        link.prepend(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    }
    emit RLiveMgr::getInstance()->sigOpenBrowser(link, false, false);
}

// Gathers a burst of calls into one reload: the first starts the timer, later ones just exchange
// the pending id. Known ids scheduled at 0, 400 and 900 ms lead to one load at about 1000 ms, for
// the third.
void rTanabataLuckBagWidget::scheduleProgressReload(const QString& giftId)
{
    // An unknown id leaves the pending one as it was, though the timer can still start.
    if (m_giftIds.contains(giftId)) {
        m_pendingGiftId = giftId;
    }
    if (!m_progressTimer.isActive()) {
        m_progressTimer.start(s_progressReloadMs);
    }
}

void rTanabataLuckBagWidget::sltUpdateTimerOuttime()
{
    // QTimer repeats by default, so stopping it here makes it a one-time delay.
    m_progressTimer.stop();
    // Null until a known id has been scheduled; the id is kept after the load.
    if (!m_pendingGiftId.isNull()) {
        loadProgress(m_pendingGiftId);
    }
}

bool rTanabataLuckBagWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // Put off to a later event-loop turn, so listeners run after Qt has finished this
        // deactivation; bound to this, it is dropped if the widget goes first.
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    }
    return QWidget::event(event);
}

void rTanabataLuckBagWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- images

void rTanabataLuckBagWidget::setBackground(const QString& path)
{
    // An empty path selects the built-in picture.
    const QString image = path.isEmpty() ? QStringLiteral(":/gift/gift/tanabata_luckbag_bg.png") : path;
    // The selector matches the object name given to the bar in setupForm and keeps the picture off
    // the bar's children.
    m_bar->setStyleSheet(QStringLiteral("#widget{\timage: url(%1);}").arg(image));
}

void rTanabataLuckBagWidget::loadBackground(const QString& giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QString url = gifts->getGiftShowTabIconUrlById(giftId);
    if (url.isEmpty()) {
        setBackground(QString());
        return;
    }
    // One download per gift at a time, so two replies do not write the same file.
    if (m_tabIconLoading.contains(giftId)) {
        return;
    }
    m_tabIconLoading.insert(giftId);
    const QString path = gifts->getGiftShowTabIconPathById(giftId);
    const QPointer<rTanabataLuckBagWidget> self(this);
    RHttpComm::getInstance()->get(QUrl(url)).then([self, path, giftId](const QByteArray& data) {
        if (!self) {
            return;
        }
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir(folder).exists()) {
            qInfo() << "礼物Tab背景图路径不存在，路径为：" << folder;
            // QSaveFile does not create folders, so the path has to exist before the file is
            // opened.
            const bool made = QDir().mkpath(folder);
            qInfo() << "创建礼物Tab背景图路径" << folder << " 创建结果： " << made;
        }
        // Written whole or not at all, and only when it is a picture.
        bool written = false;
        if (isPicture(data)) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(data);
                // commit also reports an earlier failed write, so the result of write needs no
                // check of its own.
                written = file.commit();
            }
            if (!written) {
                qInfo() << "打开文件失败，文件路径：" << path;
            }
        } else {
            qInfo() << "rTanabataLuckBagWidget::loadBackground not a picture" << giftId << data.size();
        }
        self->m_tabIconLoading.remove(giftId);
        // A failed write or a reply that is no picture ends in the built-in background, even if an
        // older file lies at the path.
        self->setBackground(written ? path : QString());
    });
}

void rTanabataLuckBagWidget::sltUpdateNoUseDefaultProgressBg()
{
    m_progressImageIds.clear();
    const RSystemConfigInfo info = RSystemConfigMgr::getInstance()->getInfoByDefine(kProgressImagesDefine);
    // Text that is not a JSON array gives an empty one, and loadProgressImages then returns at
    // once for all gifts.
    const QJsonArray bags = QJsonDocument::fromJson(info.configValue.toUtf8()).array();
    for (const QJsonValue& value : bags) {
        const QJsonObject bag = value.toObject();
        // Skips entries whose flag is true. A missing flag, or one that is not a JSON boolean,
        // reads as false, so the activityId of such an entry is added.
        if (bag.value(QStringLiteral("progressBarOtherImage")).toBool()) {
            continue;
        }
        m_progressImageIds.insert(bag.value(QStringLiteral("activityId")).toString());
    }
}

// Gives the progress bar the pictures of the gift's group. Files on disk are used at once;
// otherwise both are fetched and the style is applied when they have arrived. Gifts not listed in
// m_progressImageIds, or without a group, leave the bar as it is.
void rTanabataLuckBagWidget::loadProgressImages(const QString& giftId)
{
    if (!m_progressImageIds.contains(giftId)) {
        return;
    }
    const QString key = RLuckyBagSkin::groupOf(giftId);
    if (key.isEmpty()) {
        qInfo() << "rTanabataLuckBagWidget::loadProgressImages no images for the gift id" << giftId;
        return;
    }
    // File names are appended to this directly, so it has to end in a slash.
    m_progressDir = RLuckyBagSkin::localFolder(key);
    if (QFileInfo::exists(m_progressDir + m_progressBgName) && QFileInfo::exists(m_progressDir + m_progressChunkName)) {
        applyProgressStyle();
        return;
    }
    const QPointer<rTanabataLuckBagWidget> self(this);
    // Copies, because the callbacks may run after the widget is gone and must not read its members
    // then.
    const QString folder = m_progressDir;
    const QString chunk = m_progressChunkName;
    const QString background = m_progressBgName;
    // Fetched one after the other; the results are passed over and the check for the files on disk
    // decides.
    RLuckyBagSkin::fetch(key, background)
        .then([key, chunk](bool) { return RLuckyBagSkin::fetch(key, chunk); })
        .then([self, folder, background, chunk](bool) {
            if (self && QFileInfo::exists(folder + background) && QFileInfo::exists(folder + chunk)) {
                self->applyProgressStyle();
            }
        });
}

void rTanabataLuckBagWidget::applyProgressStyle()
{
    // %1 is the folder, used twice, %2 the filled part and %3 the background. With all three
    // passed in one arg call, percent signs in the folder name are not taken for markers.
    m_proBar->setStyleSheet(QStringLiteral("QProgressBar{border-radius:4px; background: rgba(10, 5, 70, 1);\t\tborder: "
                                           "none;background-image:url(%1%3);}QProgressBar::chunk { "
                                           "border-radius:4px;background-image:url(%1%2);}")
                                .arg(m_progressDir, m_progressChunkName, m_progressBgName));
}
