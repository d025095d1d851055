/*
 * Lays out a menu row with a moving x/y pen that runs left to right and drops to a second baseline
 * when the next piece does not fit. paint draws with that pen, while sizeHint repeats the
 * measuring without drawing to choose between two row heights, so a change to fonts, gaps or order
 * in one has to be carried into the other. Both read a NewPrankInfo from the display role and
 * leave other values to QStyledItemDelegate.
 */
#include "room/prank/rNewPrankDelegate.h"

#include "rglobal/RGiftListMgr.h"
#include "room/prank/NewPrankInfo.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace {

QFont priceFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    return font;
}

QFont textFont(const QFont& base)
{
    QFont font(base);
    font.setPixelSize(16);
    return font;
}

} // namespace

rNewPrankDelegate::rNewPrankDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

rNewPrankDelegate::~rNewPrankDelegate() = default;

void rNewPrankDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (!value.canConvert<NewPrankInfo>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const NewPrankInfo item = value.value<NewPrankInfo>();
    const bool valid = item.giftValid != 0;
    // A selected or hovered row counts as lit, which spares an item with an invalid gift the dark
    // veil and the greyed recommend mark.
    const bool lit = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // The early return above comes before this save, so every path that saves also reaches the
    // restore at the end.
    painter->save();
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    background.text.clear();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

    const QRect rect = option.rect;
    // Space is kept at the right edge, more of it when the recommend mark is drawn: a row 388 wide
    // gives 340 with the mark and 362 without.
    const int right = rect.width() - (item.recommend == 1 ? 48 : 26);
    int x = rect.x() + 20;
    int y = rect.y() + 32;
    const auto wrap = [&] {
        x = rect.x() + 20;
        y = rect.y() + 64;
    };
    painter->setFont(textFont(painter->font()));
    const QFontMetrics metrics(painter->font());
    const QColor textColour = option.palette.color(QPalette::Text);
    painter->setPen(valid ? textColour : QColor(255, 255, 255, 178));
    painter->drawText(x, y, item.prankContent);
    x += metrics.horizontalAdvance(item.prankContent) + 10;

    const QString count = QStringLiteral("x%1").arg(item.giftNum);
    // The count and the gift picture wrap together: 45 is room for the picture, so a count 30 wide
    // needs more than 75 pixels left to stay on the first line.
    if (right - x <= metrics.horizontalAdvance(count) + 45) {
        wrap();
    }
    const QString path = RGiftListMgr::getInstance()->getGiftImagePathById(item.giftId);
    const QPixmap image = QFile::exists(path) ? QPixmap(path) : QPixmap();
    if (!image.isNull()) {
        painter->drawPixmap(x, y - 25, image.scaled(44, 44, Qt::KeepAspectRatio, Qt::FastTransformation));
        x += 48;
    }
    painter->drawText(x, y, count);
    x += metrics.horizontalAdvance(count) + 10;

    const QString price = QStringLiteral("%1钻石").arg(item.diamond);
    const QFont small = priceFont();
    const QFontMetrics smallMetrics(small);
    if (right - x <= smallMetrics.horizontalAdvance(price)) {
        wrap();
    }
    painter->setFont(small);
    painter->setPen(valid ? QColor(255, 255, 255, 123) : QColor(255, 255, 255, 89));
    painter->drawText(x, y, price);
    x += smallMetrics.horizontalAdvance(price) + 10;

    if (!valid) {
        if (right - x <= 14) {
            wrap();
        }
        painter->drawPixmap(x, y - 12, QPixmap(QStringLiteral(":/Prank/Prank/warning14.png")));
    }
    if (item.recommend == 1) {
        painter->drawPixmap(354, rect.y() + 15,
            QPixmap(valid || lit ? QStringLiteral(":/Prank/Prank/recomand.png")
                                 : QStringLiteral(":/Prank/Prank/recomandInvalid.png")));
    }
    // Drawn last so that the veil covers the text, the picture and the marks alike.
    if (!valid && !lit) {
        painter->fillRect(rect, QColor(0, 0, 0, 76));
    }
    painter->restore();
}

QSize rNewPrankDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (!value.canConvert<NewPrankInfo>()) {
        return QStyledItemDelegate::sizeHint(option, index);
    }
    const NewPrankInfo item = value.value<NewPrankInfo>();
    const QFontMetrics metrics(textFont(option.font));
    const QFontMetrics smallMetrics(priceFont());
    const int right = item.recommend == 1 ? 346 : 368;
    const int start = option.rect.x() + 20;
    int x = start;
    bool wrapped = false;
    // Example for x 0 and no recommend mark: text 200 wide puts x at 230, and a count 30 wide fits
    // because 138 is more than 75. x becomes 314, leaving 54, so a price 60 wide wraps and the row
    // is 87 high.
    x += metrics.horizontalAdvance(item.prankContent) + 10;
    const QString count = QStringLiteral("x%1").arg(item.giftNum);
    if (right - x <= metrics.horizontalAdvance(count) + 45) {
        wrapped = true;
        x = start;
    }
    x += 44 + metrics.horizontalAdvance(count) + 10;
    const QString price = QStringLiteral("%1钻石").arg(item.diamond);
    if (right - x <= smallMetrics.horizontalAdvance(price)) {
        wrapped = true;
        x = start;
    }
    if (item.giftValid == 0 && right - x - (metrics.horizontalAdvance(price) + 10) <= 14) {
        wrapped = true;
    }
    return QSize(388, wrapped ? 87 : 56);
}
