/*
 * Shows a 359 x 56 bar that describes a gift, with its look taken from a table keyed by gift code.
 * The constructor builds the widgets once and fills the table; hasGift asks the table, and
 * openLuckyBag lays the gift's record and its entry in the gift list over those same widgets. The
 * current gift id links the rest: the validity line, the button's click and a late button picture
 * go by it. Two further bars have a fixed picture and answer to one gift code each.
 */
#include "room/gift/panel/RCommonGiftDescWidget.h"
#include "service/ConfigValue.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/RImageLabelNormal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves twice: as the description label's first text and as the text of the ChildhoodMachine
// record.
const QString kCandyRain = QStringLiteral(
    "<p style=\"width:240px;height:12px;font-size:9px;font-weight:500;color:#FFFFFF;"
    "font-family:'Microsoft YaHei UI';line-height:12px;\">"
    "<span>礼物送出，</span><span style=\"color:rgba(255, 227, 122, 1);\">孩子王下糖果雨</span>"
    "<span>，持续15S，抢夺糖果可</span><span style=\"color:rgba(255, 227, 122, 1);\">获得奖励</span></p>");
const QString kBoatBrown
    = QStringLiteral("font-size:10px;color:#A95200;border-image:url(:/Activity/Activity/dragonBoat/more_button.png);");
// Same button picture as kBoatBrown; the text colour is the difference.
const QString kBoatRed
    = QStringLiteral("font-size:10px;color:#842E11;border-image:url(:/Activity/Activity/dragonBoat/more_button.png);");

using peltra::config;

// Shared by the three bars of this file. The dialog flag makes the bar a window of its own even
// though it has a parent. The size matches the 359 x 56 backgrounds the bars place inside, so a
// change here has to be made there too.
void setBarWindow(QWidget* bar, const char* objectName)
{
    bar->setObjectName(QLatin1String(objectName));
    bar->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(bar);
    bar->resize(359, 56);
}

} // namespace

RCommonGiftDescWidget::RCommonGiftDescWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setBarWindow(this, "RCommonGiftDescWidget");
    // The widgets come first: the connect below needs m_more to exist.
    setupForm();
    initGiftDescs();
    connect(m_more, &QPushButton::clicked, this, &RCommonGiftDescWidget::sltMoreBtnClicked);
}

RCommonGiftDescWidget::~RCommonGiftDescWidget() = default;

void RCommonGiftDescWidget::setupForm()
{
    // Parent of the other widgets of the bar, so the background picture lies beneath them.
    m_bg = new RImageLabelNormal(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    m_bg->setGeometry(0, 0, 359, 56);

    // Bottom to top: the text column, the icon label, the button, the time, the icon.
    m_textColumn = new QWidget(m_bg);
    m_textColumn->setObjectName(QStringLiteral("widget"));
    // Starting place; openLuckyBag moves the column sideways to the record's textX.
    m_textColumn->setGeometry(74, 0, 270, 55);
    auto* column = new QVBoxLayout(m_textColumn);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 4, 0, 4);
    // This stretch and the one at the end keep the name and description centred vertically, also
    // when one of them is hidden.
    column->addStretch();
    // The name, description and date set in this function are placeholders that openLuckyBag
    // replaces or hides.
    m_giftName = new QLabel(QStringLiteral("礼物名"), m_textColumn);
    m_giftName->setObjectName(QStringLiteral("label_giftName"));
    m_giftName->setStyleSheet(
        QStringLiteral("font-size: 12px;\nfont-weight: 600;\ncolor: #FFFFFF;\nfont-family:\"Microsoft YaHei UI\";"));
    column->addWidget(m_giftName);
    column->addSpacing(2);
    m_desc = new QLabel(kCandyRain, m_textColumn);
    m_desc->setObjectName(QStringLiteral("label_desc"));
    m_desc->setStyleSheet(QStringLiteral("font-size: 10px;\ncolor: #FFFFFF;\nfont-family: \"Microsoft YaHei UI\";"));
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_desc->setWordWrap(true);
    column->addWidget(m_desc);
    column->addStretch();

    m_iconLabel = new QLabel(m_bg);
    m_iconLabel->setObjectName(QStringLiteral("label_icon"));
    m_iconLabel->setGeometry(24, 10, 36, 36);

    m_more = new QPushButton(QStringLiteral("获取更多"), m_bg);
    m_more->setObjectName(QStringLiteral("pushButton_more"));
    m_more->setGeometry(253, 29, 64, 22);
    m_more->setCursor(Qt::PointingHandCursor);
    m_more->setStyleSheet(QStringLiteral("font-size: 10px;\ncolor: #A95200;"));

    m_time = new QLabel(QStringLiteral("有效期:2022-10-5"), m_bg);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setGeometry(251, 9, 101, 10);
    m_time->setStyleSheet(QStringLiteral("font-size: 9px;\nfont-weight: 500;\ncolor: #FFFFFF;"));

    m_icon = new RImageLabelNormal(m_bg);
    m_icon->setObjectName(QStringLiteral("widget_icon"));
    m_icon->setGeometry(24, 10, 36, 36);
}

// Runs once, from the constructor, so texts and links read from the gift list here are copies from
// that moment. Rows are stored by code, and adding a code twice keeps the later row. One info
// variable is reused for the rows, so it is reset before a new one unless the row is meant to
// build on the last.
void RCommonGiftDescWidget::initGiftDescs()
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const auto font13 = [gifts](const QString& code) {
        return QStringLiteral("<font style='font-size: 13px;font-weight: 600;color: #FFFFFF;'>%1</font>")
            .arg(gifts->getGiftInfoById(code).giftDesc);
    };
    const auto lines = [gifts](const QString& code) {
        // Turns a backslash followed by the letter n in the gift list's text into a real line
        // break.
        return gifts->getGiftInfoById(code).giftDesc.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    };
    const auto link = [gifts](const QString& code) { return gifts->getGiftInfoById(code).linkUrl; };
    const auto add = [this](const GiftDescInfo& info) { m_giftDescs.insert(info.code, info); };
    // Makes the more button a picture. The style must not be empty, because openLuckyBag applies
    // the geometry, text and picture just for records that have one; the picture's own rule is
    // added after it there. The single space replaces the button's previous text.
    const auto picture = [](GiftDescInfo& info, const QRect& geometry, const QString& image) {
        info.showMore = true;
        info.moreStyle = QStringLiteral("border:0;");
        info.moreText = QStringLiteral(" ");
        info.moreGeometry = geometry;
        info.moreImage = image;
    };

    GiftDescInfo info;
    info.code = QStringLiteral("ChildhoodMachine");
    info.bgImage = QStringLiteral("ChildhoodSellMachineGiftDetailBg.png");
    info.descText = kCandyRain;
    add(info);

    info = GiftDescInfo();
    info.code = QStringLiteral("A226G10");
    info.bgImage = QStringLiteral("A226G10GiftDetailBg.png");
    info.iconOffsetX = -3;
    add(info);

    // No reset here: this row keeps the background and icon offset of A226G10 and adds the time
    // and the button. A reset would lose both.
    info.code = QStringLiteral("A226G11");
    info.showTime = true;
    info.showMore = true;
    info.moreStyle = kBoatBrown;
    // A link without a scheme is completed with the H5 server's address when the button is
    // clicked.
    info.moreLink = QStringLiteral("activities/2023/dragonBoat/roomListBoat/index.html?isTab=0");
    add(info);

    info = GiftDescInfo();
    info.code = QStringLiteral("A223G09");
    info.bgImage = QStringLiteral("A223G09GiftDetailBg.png");
    info.iconOffsetX = -3;
    info.showTime = true;
    info.showMore = true;
    info.moreStyle = kBoatBrown;
    info.moreLink = QStringLiteral("activities/2023/lanTSociety/roomListLanTS/index.html");
    add(info);

    for (const char* code : { "A257G12", "A280G07" }) {
        info = GiftDescInfo();
        info.code = QLatin1String(code);
        info.bgImage = QStringLiteral("requestSonBg.png");
        info.iconOffsetX = -3;
        info.showTime = true;
        picture(info, QRect(249, 27, 74, 22), QStringLiteral("requestSonBtn.png"));
        // The code has to be set before this line, as it is the key for looking up the link.
        info.moreLink = link(info.code);
        // Leaves room for the button: with the column at x 74, text 170 wide ends at 244, left of
        // the button's edge at 249.
        info.descMaxWidth = 170;
        add(info);
    }
    for (const char* code : { "A255G10", "A255G11", "A255G12", "A255G13", "A255G14" }) {
        info = GiftDescInfo();
        info.code = QLatin1String(code);
        info.bgImage = QStringLiteral("A255G10GiftDetailBg.png");
        info.iconOffsetX = -3;
        info.showTime = true;
        info.showMore = true;
        info.moreStyle = kBoatRed;
        // These rows set a tab and no link, so the button opens the gift panel at that tab instead
        // of a web page.
        info.moreTab = 2;
        info.descMaxWidth = 170;
        add(info);
    }
    for (const char* code : { "Annual2023G29", "Annual2023G30", "Annual2023G31" }) {
        info = GiftDescInfo();
        info.code = QLatin1String(code);
        info.bgImage = QStringLiteral("voiceGift_bg.png");
        info.showIcon = false;
        info.showName = false;
        // A space, not an empty string: openLuckyBag takes an empty text as a cue to show the gift
        // list's description.
        info.descText = QStringLiteral(" ");
        add(info);
    }
    info = GiftDescInfo();
    info.code = QStringLiteral("Annual2023G18");
    info.bgImage = QStringLiteral("lightStick_bg.png");
    info.showIcon = false;
    info.showName = false;
    info.descText = QStringLiteral(" ");
    info.showMore = true;
    // The picture is a built-in resource, so moreImage stays empty and nothing is fetched for this
    // button.
    info.moreStyle = QStringLiteral("border-image:url(:/Gift/Gift/lightStickBtn.png);");
    info.moreText = QString();
    info.moreGeometry = QRect(286, 17, 60, 22);
    add(info);

    const QList<QPair<QString, QString>> ambience { { QStringLiteral("Annual2023G15"),
                                                        QStringLiteral("AmbienceGift288800Bg.png") },
        { QStringLiteral("Annual2023G16"), QStringLiteral("AmbienceGift52000Bg.png") },
        { QStringLiteral("Annual2023G17"), QStringLiteral("AmbienceGift10000Bg.png") },
        { QStringLiteral("A263G15"), QStringLiteral("A263G15Bg.png") } };
    for (const auto& entry : ambience) {
        info = GiftDescInfo();
        info.code = entry.first;
        info.bgImage = entry.second;
        info.showIcon = false;
        info.showName = false;
        info.descText = font13(info.code);
        info.descMaxWidth = 259;
        // With the icon hidden, the text can start at 16, over the place from 24 to 60 where the
        // icon would be.
        info.textX = 16;
        add(info);
    }
    for (const char* code :
        { "labadou", "labamian", "labasuan", "labazhou", "A239G12", "A283G08", "A217G11", "A283G09" }) {
        info = GiftDescInfo();
        info.code = QLatin1String(code);
        info.bgImage = QStringLiteral("AmbienceGift288800Bg.png");
        // The icon stays on for these gifts, unlike the rows above that share this background.
        info.showName = false;
        info.descText = font13(info.code);
        add(info);
    }
    info = GiftDescInfo();
    info.code = QStringLiteral("A265RedPackage");
    info.bgImage = QStringLiteral("A265RedPackageBg.png");
    info.showName = false;
    info.descText = lines(info.code);
    picture(info, QRect(277, 16, 60, 24), QStringLiteral("A265RedPackageBtn.png"));
    info.moreLink = link(info.code);
    add(info);

    info = GiftDescInfo();
    info.code = QStringLiteral("A265OneWeek");
    info.bgImage = QStringLiteral("A265OneWeekBg.png");
    info.showName = false;
    info.iconOffsetX = -3;
    info.descText = lines(info.code);
    picture(info, QRect(277, 18, 60, 24), QStringLiteral("A265OneWeekBtn.png"));
    info.moreLink = link(info.code);
    add(info);

    info = GiftDescInfo();
    info.code = QStringLiteral("A282G19");
    info.bgImage = QStringLiteral("AmbienceGiftA282G19Bg.png");
    info.showIcon = false;
    info.showName = false;
    info.descText = font13(info.code);
    info.textX = 16;
    add(info);

    info = GiftDescInfo();
    info.code = QStringLiteral("A203G01");
    info.bgImage = QStringLiteral("A287G06Bg.png");
    info.descText = lines(info.code);
    info.showTime = true;
    info.showMore = true;
    info.moreStyle = kBoatRed;
    info.moreLink = link(info.code);
    add(info);
}

QString RCommonGiftDescWidget::barImageUrl(const QString& fileName)
{
    // The slash after the server is added here, so the configured value should not end in one. A
    // file a.png becomes the server followed by /pc/GiftDetailBar/a.png.
    return QStringLiteral("%1/pc/GiftDetailBar/%2").arg(config("ImageResServer"), fileName);
}

bool RCommonGiftDescWidget::hasGift(const QString& giftId)
{
    return m_giftDescs.contains(giftId);
}

// Fills the bar from two sources: the record decides what shows and where, the gift list gives the
// name, icon and fallback text. The widgets are reused from gift to gift, so a field added to the
// record also has to be set back here for gifts that don't use it.
void RCommonGiftDescWidget::openLuckyBag(const QString& giftId)
{
    // Set before anything else, because updateValidTime and the download's check below go by this
    // id.
    m_curGiftId = giftId;
    show();
    const GiftDescInfo rec = m_giftDescs.value(giftId);
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);

    m_giftName->setVisible(rec.showName);
    outsidetext::setPlain(m_giftName, info.giftName);
    m_icon->setVisible(rec.showIcon);
    if (rec.showIcon) {
        // The offset counts from the icon's normal x of 24, so -3 puts it at 21. Working from 24
        // rather than from the current place keeps repeated openings from adding up.
        m_icon->move(rec.iconOffsetX + 24, m_icon->y());
        m_icon->loadImage(gifts->getGiftImageUrlById(giftId), QString(), Qt::IgnoreAspectRatio);
    }
    m_textColumn->move(rec.textX, 0);
    outsidetext::setPlain(m_desc, rec.descText.isEmpty() ? info.giftDesc : rec.descText);
    // A gift without a bar of its own has no picture to fetch.
    if (!rec.bgImage.isEmpty()) {
        m_bg->loadImage(barImageUrl(rec.bgImage), QString(), Qt::KeepAspectRatio);
    }

    m_more->setVisible(rec.showMore);
    if (rec.showMore && !rec.moreStyle.isEmpty()) {
        m_more->setGeometry(rec.moreGeometry);
        m_more->setText(rec.moreText);
        // The plain style goes on first, so the previous gift's picture is gone while this one's
        // may still be loading.
        m_more->setStyleSheet(rec.moreStyle);
        if (!rec.moreImage.isEmpty()) {
            const QString url = barImageUrl(rec.moreImage);
            rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
            const QString path = images->getLogoFilePath(QString(), url);
            // The image rule is appended as it is, so a moreStyle used with a picture must end in
            // a semicolon: border:0; is followed directly by image: url(...).
            const QString style = rec.moreStyle + QStringLiteral("image: url(%1);").arg(path);
            if (QFileInfo::exists(path)) {
                m_more->setStyleSheet(style);
            } else {
                // The download can outlast the bar, so the callback holds a guarded pointer
                // instead of this.
                const QPointer<RCommonGiftDescWidget> self(this);
                images->downloadImageFile(path, url, true).then([self, path, style, giftId] {
                    // By now the bar may be gone or may show another gift, whose button must not
                    // get this picture. The file check avoids a style that points at a picture
                    // missing from the disk.
                    if (self && QFileInfo::exists(path) && self->m_curGiftId == giftId) {
                        self->m_more->setStyleSheet(style);
                    }
                });
            }
        }
    }
    m_giftName->setVisible(rec.showName);
    m_desc->setVisible(rec.showDesc);
    // A record without a width gets the column's full 270, which also lifts a limit left by the
    // previous gift, such as 170.
    m_desc->setMaximumWidth(rec.descMaxWidth > 0 ? rec.descMaxWidth : 270);
    updateValidTime();
}

// Works from the current gift id alone, so it can be called again without reopening the bar. The
// end time is in seconds since the epoch, and the gift counts as expired from that very second. An
// end of 0 therefore reads as expired.
void RCommonGiftDescWidget::updateValidTime()
{
    const GiftDescInfo rec = m_giftDescs.value(m_curGiftId);
    const qint64 end = RGiftListMgr::getInstance()->getGiftInfoById(m_curGiftId).endTime;
    const QString text = QDateTime::currentSecsSinceEpoch() >= end
        ? QStringLiteral("活动结束，礼物失效")
        : QDateTime::fromSecsSinceEpoch(end).toString(QStringLiteral("有效期:yyyy-MM-dd"));
    m_time->setVisible(rec.showTime);
    if (rec.showTime) {
        m_time->setText(text);
    }
}

// A link wins over a tab when a record has both, and with neither the click does nothing.
void RCommonGiftDescWidget::sltMoreBtnClicked()
{
    const GiftDescInfo rec = m_giftDescs.value(m_curGiftId);
    if (!rec.moreLink.isEmpty()) {
        QString url = rec.moreLink;
        // The test covers https as well. The server's address is joined on without a separator, so
        // for a link such as activities/2023/... it has to end in a slash.
        if (!url.startsWith(QLatin1String("http"))) {
            url.prepend(config("H5WebServer"));
        }
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, rec.halfBrowser, false);
    } else if (rec.moreTab >= 1) {
        rGiftManager::getInstance()->showGiftPanel(rec.moreTab, QString(), QString(), true);
    }
}

// ---------------------------------------------------------------- fixed bars

r50StyleGiftDetail::r50StyleGiftDetail(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setBarWindow(this, "r50StyleGiftDetail");
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 359, 56);
    // The whole look is one built-in picture, so this bar needs neither a record nor a download.
    widget->setStyleSheet(QStringLiteral("image: url(:/gift/gift/r50bg.png);"));
}

r50StyleGiftDetail::~r50StyleGiftDetail() = default;

bool r50StyleGiftDetail::hasGift(const QString& giftId)
{
    // Exact match on a single code; another gift with this look has to be added here.
    return giftId == QLatin1String("vn50");
}

// The gift id is ignored because the bar looks the same whenever it opens.
void r50StyleGiftDetail::openLuckyBag(const QString&)
{
    show();
}

RBackgroundBarWidget::RBackgroundBarWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setBarWindow(this, "RBackgroundBarWidget");
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setGeometry(0, 0, 359, 56);
    // The #widget selector ties the picture to the widget's object name, so renaming the widget
    // would lose it until openLuckyBag sets the style again.
    m_widget->setStyleSheet(QStringLiteral("#widget\n{\n\timage: url(:/Activity/Activity/sailing/sailingBg.png);\n}"));
}

RBackgroundBarWidget::~RBackgroundBarWidget() = default;

bool RBackgroundBarWidget::hasGift(const QString& giftId)
{
    return giftId == QLatin1String("A217G12");
}

void RBackgroundBarWidget::openLuckyBag(const QString&)
{
    // Replaces the constructor's sheet with the same picture but no selector, so from the first
    // opening on the look no longer depends on the object name.
    m_widget->setStyleSheet(QStringLiteral("image: url(:/Activity/Activity/sailing/sailingBg.png);"));
    show();
}
