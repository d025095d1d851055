/*
 * Builds a fixed-size reward window once and refills its two tiles for whichever box is shown.
 * showBoxResult blanks both tiles, splits the box's comma-separated fields and hands matching
 * entries to showReward, one tile at a time. The text appears at once, while the picture is
 * requested and set later by a callback. m_showSerial ties the two halves together: a callback
 * sets its picture only if no further box has been shown since its request.
 */
#include "activity/rChargeBoxResult.h"

#include "rglobal/rFirstRechargeBox.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/GIFLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The geometry is relative to the parent and no layout manages these labels, so they stay exactly
// where they are put. The parent owns the label.
QLabel* resultLabel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace

rChargeBoxResult::rChargeBoxResult(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    connect(ui.pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    // An explicitly hidden child stays hidden when its window is shown, so show() does not bring
    // these two labels back.
    for (Tile& tile : ui.tiles) {
        tile.corner->hide();
        tile.price->hide();
    }
}

rChargeBoxResult::~rChargeBoxResult() = default;

void rChargeBoxResult::setupUi()
{
    setObjectName(QStringLiteral("rChargeBoxResult"));
    resize(256, 267);
    setWindowTitle(QStringLiteral("宝箱"));

    ui.frame = new QFrame(this);
    ui.frame->setObjectName(QStringLiteral("frame"));
    ui.frame->setGeometry(0, 0, 256, 267);

    ui.label_title = resultLabel(ui.frame, QStringLiteral("label_title"), QRect(30, 5, 197, 81));
    ui.label_title->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/charge_box_gift_title.png")));

    ui.frame_gift = new QFrame(ui.frame);
    ui.frame_gift->setObjectName(QStringLiteral("frame_gift"));
    ui.frame_gift->setGeometry(3, 85, 250, 143);
    ui.frame_gift->setStyleSheet(
        QStringLiteral("#frame_gift{background-image: url(:/Activity/Activity/charge_box_gift.png);}"));
    ui.horizontalLayout = new QHBoxLayout(ui.frame_gift);
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(20);
    ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacers on both sides keep the tiles centred. Two tiles and their gap take 100
    // + 20 + 100 = 220 of the 250 pixels; with the second tile hidden, the layout skips it and the
    // single one moves to the middle.
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.tiles[0] = makeTile(1, ui.frame_gift, 17, 12);
    ui.tiles[1] = makeTile(2, ui.frame_gift, 16, 16);
    ui.horizontalLayout->addWidget(ui.tiles[0].frame);
    ui.horizontalLayout->addWidget(ui.tiles[1].frame);
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui.pushButton_close = new QPushButton(ui.frame);
    ui.pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    ui.pushButton_close->setGeometry(115, 235, 26, 26);
    ui.pushButton_close->setCursor(Qt::PointingHandCursor);
    ui.pushButton_close->setStyleSheet(
        QStringLiteral("#pushButton_close{border-image: url(:/Activity/Activity/charge_box_close_btn.png);}"));

    // The widget raised last ends up on top, so the close button stays above its siblings and can
    // be clicked.
    ui.label_title->raise();
    ui.frame_gift->raise();
    ui.pushButton_close->raise();
}

// The returned Tile holds plain pointers; the widgets belong to the parent chain, so copying the
// struct is enough. The index goes only into the object names: 1 gives "frame_1" and "label_bg1".
rChargeBoxResult::Tile rChargeBoxResult::makeTile(int index, QWidget* parent, int giftX, int priceHeight)
{
    const QString n = QString::number(index);
    Tile tile;
    tile.frame = new QFrame(parent);
    tile.frame->setObjectName(QStringLiteral("frame_") + n);
    tile.frame->setFixedSize(100, 94);
    tile.frame->setLineWidth(0);

    // Siblings stack in the order of their creation, so the background has to come first, with the
    // picture and then the text above it.
    tile.bg = resultLabel(tile.frame, QStringLiteral("label_bg") + n, QRect(0, 0, 100, 94));
    tile.bg->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/charge_box_item_bg.png")));

    tile.gift = new GIFLabel(tile.frame);
    tile.gift->setObjectName(QStringLiteral("label_gift") + n);
    tile.gift->setGeometry(giftX, 10, 67, 67);

    tile.text = resultLabel(tile.frame, QStringLiteral("label_text") + n, QRect(6, 57, 85, 32));
    tile.text->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 12px; font-family: \"微软雅黑\";"));
    tile.text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    tile.corner = resultLabel(tile.frame, QStringLiteral("label_corner") + n, QRect(65, 0, 35, 32));
    tile.corner->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/charge_box_item_level2.png")));

    tile.price = resultLabel(tile.frame, QStringLiteral("label_price") + n, QRect(12, 95, 77, priceHeight));
    tile.price->setAlignment(Qt::AlignCenter);
    return tile;
}

void rChargeBoxResult::showBoxResult(const QString& boxId)
{
    if (boxId.isEmpty()) {
        return;
    }
    // A result comes by itself and waits for its close button: among the
    // results of the main window the host is in (now), beneath what the host
    // has open.
    peltra::arrive(this);
    // This must change before showReward captures it below; from here on, pictures still under way
    // for the previous box no longer match.
    ++m_showSerial;
    // Both tiles are reset, not just those about to be used: a box with one reward after a box
    // with two would otherwise still show the old second one.
    for (Tile& tile : ui.tiles) {
        tile.frame->hide();
        tile.gift->clear();
        tile.text->clear();
    }

    const rFirstRechargeBoxInfo info = rFirstRechargeBox::getInstance()->getInfoById(boxId);
    // Empty parts stay: an empty field still makes one (empty) reward.
    const QStringList pictures = info.rewardImages.split(QLatin1Char(','));
    const QStringList texts = info.rewardTexts.split(QLatin1Char(','));
    const QStringList lineBreaks = info.lineBreaks.split(QLatin1Char(','));
    // A reward needs both a text and a picture, and there are two tiles: three texts with two
    // pictures give 2, two texts with one picture give 1.
    const int count = qMin(qMin(texts.size(), pictures.size()), 2);
    if (count == 0) {
        return;
    }
    // The line breaks do not limit the count. value(i) gives an empty string past the end of that
    // list, which showReward takes as no break.
    for (int i = 0; i < count; ++i) {
        showReward(ui.tiles[i], texts.at(i), lineBreaks.value(i), pictures.at(i));
    }
    show();
}

void rChargeBoxResult::showReward(Tile& tile, const QString& text, const QString& lineBreak, const QString& picture)
{
    tile.frame->show();
    QString shown = text;
    bool ok = false;
    const int position = lineBreak.toInt(&ok, 10);
    // A break at or past the end would only pad the text.
    if (ok && position > 0 && position < shown.size()) {
        // Position 3 turns "ABCDEF" into "ABC", a line break and "DEF"; 0, 6 or a field that is
        // not a number leaves it on one line.
        shown.insert(position, QLatin1Char('\n'));
    }
    tile.text->setText(shown);

    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("app/images/activity/firstRecharge/%1.png?version=1").arg(picture);
    // The window may be gone when the picture arrives. The label is a descendant of the window, so
    // the check of self also covers the bare label pointer.
    QPointer<rChargeBoxResult> self(this);
    GIFLabel* label = tile.gift;
    const quint64 serial = m_showSerial;
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([self, label, serial](const QString& path) {
            // The test of self has to come first, as the serial is read through it.
            if (!self || self->m_showSerial != serial) {
                return;
            }
            label->setBorderWidth(1);
            label->setBackgroundColor(Qt::transparent);
            label->setImage(path);
        })
        .fail([] {});
}
