/*
 * Builds the fixed-size cell of one prank gift and fills it from the gift table. The constructor
 * lays five labels over each other. setGiftInfo then looks the gift up by id, writes its name,
 * picture and price, and leaves the card and the corner text to setTag, which picks them from the
 * id alone. The id is kept so that giftId can report it later.
 */
#include "room/gift/panel/rGiftPrankItem.h"

#include "rglobal/RGiftListMgr.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

rGiftPrankItem::rGiftPrankItem(QWidget* parent)
    : QRadioButton(parent)
{
    setObjectName(QStringLiteral("rGiftPrankItem"));
    setWindowTitle(QStringLiteral("rGiftItem"));
    setFixedSize(86, 154);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont cellFont = font();
    cellFont.setPointSize(9);
    setFont(cellFont);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QRadioButton::indicator\n{\n\twidth: 0px;\n}"));

    // Bottom to top: card, name, price, picture, tag.
    m_bg = peltra::styledLabel(
        this, "label_bg", QRect(2, 2, 82, 150), QStringLiteral("border-image: url(:/Activity/zg_bg_bk_hero.png);"));
    m_bg->setLineWidth(0);
    m_name = peltra::styledLabel(this, "label_name", QRect(15, 106, 55, 14),
        QStringLiteral("font-size: 11px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;;"));
    m_name->setAlignment(Qt::AlignCenter);
    m_price = peltra::styledLabel(this, "label_price", QRect(14, 124, 60, 10),
        QStringLiteral("font-size: 9px;\nfont-family: 微软雅黑;\ncolor: rgba(255,255,255,0.6);"));
    m_price->setAlignment(Qt::AlignCenter);
    m_image = peltra::styledLabel(this, "label_image", QRect(8, 32, 70, 70), QString());
    m_image->setScaledContents(true);
    m_tag = peltra::styledLabel(this, "label_tag", QRect(23, 16, 40, 17),
        QStringLiteral("QLabel {\ncolor: black;\nbackground: rgba(0,0,0, 0);\npadding-top:-3px;\nfont: 9px Microsoft "
                       "YaHei;\nborder-image: url(:/Activity/zg_bg_bk_tag.png);\n}"));
    m_tag->setAlignment(Qt::AlignCenter);
    m_tag->setText(QStringLiteral("整蛊"));
}

rGiftPrankItem::~rGiftPrankItem() = default;

// Commas go in from the right, so an insertion never shifts a position still to come. 1234567 has
// 7 digits: pos 4 gives 1234,567, pos 1 gives 1,234,567, and pos -2 ends the loop. With three
// digits pos starts at 0 and nothing is inserted.
QString rGiftPrankItem::priceText(qint64 price)
{
    if (price <= 0) {
        return QStringLiteral("免费");
    }
    QString digits = QString::number(price);
    for (int pos = digits.size() - 3; pos > 0; pos -= 3) {
        digits.insert(pos, QLatin1Char(','));
    }
    return digits + QStringLiteral(" 钻石");
}

void rGiftPrankItem::setPrice(qint64 price)
{
    m_price->setText(priceText(price));
}

// An empty id returns before anything is touched, so the cell keeps the gift it showed before.
void rGiftPrankItem::setGiftInfo(const QString& giftId, int sendType)
{
    Q_UNUSED(sendType);
    if (giftId.isEmpty()) {
        return;
    }
    m_strGiftId = giftId;
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(giftId);
    const QString path = gifts->getGiftImagePathById(giftId);
    // A missing picture is only logged, and the name, price and tag are still set. QPixmap loads
    // nothing from such a path, so the picture stays blank.
    if (!QFileInfo::exists(path)) {
        qInfo() << "礼物图片不存在" << giftId << path << gifts->getGiftImageUrlById(giftId);
    }
    outsidetext::setPlain(m_name, gift.giftName);
    m_image->setPixmap(QPixmap(path));
    setPrice(qint64(gift.price));
    setTag(giftId);
}

// Replaces the style sheet set in the constructor with one that also draws the checked and hover
// borders. An id outside the two pairs matches neither branch, which clears the card's background
// and the tag's text.
void rGiftPrankItem::setTag(const QString& giftId)
{
    setStyleSheet(QStringLiteral("QRadioButton::indicator { border-color:none; }QRadioButton{ border-radius: 8px; "
                                 "}QRadioButton::checked { border: 2px solid #FFFFFF; } QRadioButton::hover { border: "
                                 "2px solid #FCCF00; } QRadioButton{ background-color: transparent; }"));
    QString background;
    QString tag;
    if (giftId == QLatin1String("G28") || giftId == QLatin1String("G35")) {
        background = QStringLiteral("border-image: url(:/Activity/zg_bg_bk_hero.png);");
        tag = QStringLiteral("整蛊");
    } else if (giftId == QLatin1String("G29") || giftId == QLatin1String("G36")) {
        background = QStringLiteral("border-image: url(:/Activity/zg_bg_bk_emo.png);");
        tag = QStringLiteral("拯救");
    }
    m_bg->setStyleSheet(background);
    m_tag->setText(tag);
}

bool rGiftPrankItem::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
