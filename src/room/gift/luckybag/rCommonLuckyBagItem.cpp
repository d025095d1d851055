/*
 * Draws one gift as a small cell from stacked child widgets and reports clicks on it with the id
 * of the gift it holds. The owner first gives it the skin folder with setResourcePath(), then the
 * gift with setGiftInfo(); later only the arrow needs to change, through setUpVisible().
 */
#include "room/gift/luckybag/rCommonLuckyBagItem.h"

#include "rglobal/RGiftListMgr.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

rCommonLuckyBagItem::rCommonLuckyBagItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rCommonLuckyBagItem"));
    setWindowTitle(QStringLiteral("rSunlightLuckyBagItem"));
    resize(34, 58);
    setStyleSheet(QStringLiteral("#widget_giftBg{background-color:rgb(35,47,122);border-radius:4px;"
                                 "border:0.5px solid rgba(151, 132, 255, 1);}"
                                 "#pushButton_click{background:transparent;border:0;}"
                                 "#label_name{font-size:8px;}"));
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setGeometry(0, 0, 36, 72);

    // Bottom to top: number, background, arrow, click area, caption.
    m_name = new QLabel(frame);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(0, 35, 36, 12);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("color:#FFF448;font-size:8px;"));

    m_giftBg = new QWidget(frame);
    m_giftBg->setObjectName(QStringLiteral("widget_giftBg"));
    m_giftBg->setGeometry(1, 3, 34, 34);
    m_gift = new QLabel(m_giftBg);
    m_gift->setObjectName(QStringLiteral("label_gift"));
    m_gift->setGeometry(2, 2, 30, 30);

    m_up = new QLabel(frame);
    m_up->setObjectName(QStringLiteral("label_up"));
    m_up->setGeometry(23, 0, 14, 14);
    m_up->hide();

    // Created after the picture, the arrow and the number, so it lies over them and takes the
    // clicks for the whole cell.
    auto* click = new QPushButton(frame);
    click->setObjectName(QStringLiteral("pushButton_click"));
    click->setGeometry(0, 0, 40, 72);
    click->setCursor(Qt::PointingHandCursor);

    auto* exp = new QLabel(QStringLiteral("经验"), frame);
    exp->setObjectName(QStringLiteral("label_exp"));
    exp->setGeometry(11, 46, 41, 9);
    exp->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:7px;font-family:\"Microsoft YaHei\";"));
    // This label lies above the click area and would otherwise swallow clicks that land on it.
    exp->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The id is read at the click, so a later setGiftInfo() is respected without a new connection.
    connect(click, &QPushButton::clicked, this, [this] { emit sigGiftClick(m_giftId); });
}

rCommonLuckyBagItem::~rCommonLuckyBagItem() = default;

void rCommonLuckyBagItem::setResourcePath(const QString& prefix)
{
    // The file name is joined on directly, so the prefix must end with a slash.
    m_up->setStyleSheet(QStringLiteral("image: url(%1luckyBagUpUp.png);").arg(prefix));
    // Takes the place of the plain blue box set in the constructor. The selector names the widget,
    // so the gift label inside does not inherit the border image.
    m_giftBg->setStyleSheet(
        QStringLiteral("#widget_giftBg{border-image: url(%1luckyBagGiftItemBg.png);border:0;background-color:0;}")
            .arg(prefix));
}

void rCommonLuckyBagItem::setGiftInfo(const QString& giftId, bool showUp, int exp)
{
    m_giftId = giftId;
    const QPixmap picture(RGiftListMgr::getInstance()->getGiftImagePathById(giftId));
    // A picture that does not load leaves the label as it was.
    if (!picture.isNull()) {
        m_gift->setPixmap(picture.scaled(m_gift->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    m_up->setVisible(showUp);
    m_name->setText(QString::number(exp));
}

void rCommonLuckyBagItem::setUpVisible(bool visible)
{
    m_up->setVisible(visible);
}
