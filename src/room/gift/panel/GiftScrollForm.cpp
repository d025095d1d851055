/*
 * Copies the widgets built by the shared gift panel makers into one form, so that a page can reach
 * them by field. The page stack has to be taken first, because the empty text is created inside
 * the frame_image that comes with it. The form just points at the widgets; their Qt parents own
 * them.
 */
#include "room/gift/panel/GiftScrollForm.h"

#include "room/gift/panel/GiftSendBar.h"

#include <QFrame>
#include <QLabel>
#include <QRect>
#include <QVBoxLayout>

void takeGiftPageStack(GiftScrollForm& form, const GiftPageStack& pages)
{
    form.stackedWidget = pages.stack;
    form.page_pannel = pages.cellsPage;
    form.page_default = pages.emptyPage;
    form.scrollArea = pages.grid.area;
    form.scrollAreaWidgetContents = pages.grid.contents;
    form.gridLayoutGift = pages.grid.grid;
    form.frame_image = pages.emptyFrame;
}

void addGiftEmptyText(GiftScrollForm& form, const QRect& place, const QString& style)
{
    form.label_text = new QLabel(QStringLiteral("暂无物品"), form.frame_image);
    form.label_text->setObjectName(QStringLiteral("label_text"));
    form.label_text->setGeometry(place);
    form.label_text->setStyleSheet(style);
    form.label_text->setAlignment(Qt::AlignCenter);
}

void addGiftScrollBar(QWidget* page, QVBoxLayout* layout, GiftScrollForm& form, const GiftBottomBarStyle& style,
    const QString& countStyle, const QString& sendStyle)
{
    const GiftBottomBar bar = makeGiftBottomBar(page, style);
    form.frame_bottom = bar.frame;
    form.label = bar.icon;
    form.label_diamond = bar.diamond;
    form.pushButton_charge = bar.charge;
    form.pushButton_everCharge = bar.everCharge;
    // The bar's action button lands in this field whatever object name the style gave it.
    form.pushButton_use = bar.action;
    const GiftSendPair pair = makeGiftSendPair(bar, countStyle, sendStyle);
    form.frame_send = pair.frame;
    form.comboBoxNum = pair.count;
    form.pushButton_send = pair.send;
    // The send pair already sits in the bar's own layout, so adding the bar's frame brings it
    // along.
    layout->addWidget(form.frame_bottom);
}
