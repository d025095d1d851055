/*
 * Lays out a strip with a caption and a button, and turns a click on that button into a request to
 * open a web page. hasGift tells whether a gift id belongs to this strip, openLuckyBag shows it,
 * and the click emits RLiveMgr's sigOpenBrowser with the address that pageUrl builds. The strip
 * keeps no state about the gift.
 */
#include "room/gift/RSurpriseOpenBoxWidget.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

const char* const RSurpriseOpenBoxWidget::kGiftId = "StarDiamond";
const char* const RSurpriseOpenBoxWidget::kPage = "h5/surpriseMusic/index.html";

RSurpriseOpenBoxWidget::RSurpriseOpenBoxWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setObjectName(QStringLiteral("RSurpriseOpenBoxWidget"));
    setWindowTitle(QStringLiteral("rTanabataLuckBagWidget"));
    resize(360, 50);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("widget"));
    strip->setMinimumSize(48, 48);
    strip->setMaximumSize(359, 48);
    // The #widget selector keeps the background image on the strip itself; without it the label
    // and button inside would take the image too.
    strip->setStyleSheet(QStringLiteral("#widget\n{\t\n\tborder-image: url(:/gift/gift/surpriseGiftDetailBg.png);\n}"));
    layout->addWidget(strip);
    auto* text = new QLabel(QStringLiteral("惊喜拆拆乐，每日打卡使用欧气免费抽奖"), strip);
    text->setObjectName(QStringLiteral("label"));
    text->setGeometry(15, 0, 221, 48);
    text->setStyleSheet(QStringLiteral("font-size: 10px;\nfont-weight: 500;\ncolor: #453A99;"));
    auto* button = new QPushButton(QStringLiteral("去活动"), strip);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setGeometry(281, 3, 74, 42);
    button->setStyleSheet(QStringLiteral(
        "background-position:right;\nborder:0px;\nfont-size: 10px;\nfont-weight: 500;\ncolor: #8E602F;\n"));
    auto* icon = new QLabel(strip);
    icon->setObjectName(QStringLiteral("label_btnIcon"));
    icon->setGeometry(334, 21, 8, 8);
    icon->setPixmap(QPixmap(QStringLiteral(":/Gift/Gift/ic_qhd.png")));

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    connect(button, &QPushButton::clicked, this, &RSurpriseOpenBoxWidget::sltPushButtonClicked);
}

bool RSurpriseOpenBoxWidget::hasGift(const QString& giftId)
{
    return giftId == QLatin1String(kGiftId);
}

void RSurpriseOpenBoxWidget::openLuckyBag(const QString& giftId)
{
    // The content is the same whatever the id, so there is nothing to look up or wait for before
    // showing.
    Q_UNUSED(giftId);
    show();
}

QString RSurpriseOpenBoxWidget::pageUrl()
{
    const QString page = QLatin1String(kPage);
    // kPage is relative now, so the configured H5WebServer value goes in front. The two are joined
    // without a separator, so that value has to end in a slash. An absolute kPage would be
    // returned unchanged.
    if (page.startsWith(QLatin1String("http"))) {
        return page;
    }
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + page;
}

void RSurpriseOpenBoxWidget::sltPushButtonClicked()
{
    emit RLiveMgr::getInstance()->sigOpenBrowser(pageUrl(), false, false);
}
