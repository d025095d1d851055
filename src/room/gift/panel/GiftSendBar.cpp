/*
 * Builds the widgets that the gift panel's pages have in common and runs the steps around a send.
 * A page gets its column layout first, then the grid or stack, then the bottom bar, which the
 * count list and send button can join; the set-up functions wire those widgets afterwards. For a
 * send, giftCooldownAllows reads the selected cell's properties, runGiftSend holds the button
 * while the promise is pending, and startGiftCooldown announces the wait through rGiftManager's
 * signal. No state is kept here: counters, groups and widgets are passed in or returned.
 */
#include "room/gift/panel/GiftSendBar.h"
#include "widgets/WindowPolicy.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "room/gift/rGiftManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

// The view must already be set on its combo box. QComboBox::setView moves it into the popup
// container, and that container is the parent restyled here; called earlier, this would turn the
// view's first parent into a popup window.
QString setUpComboPopup(QAbstractItemView* view, int width)
{
    view->setFixedWidth(width);
    if (QWidget* container = view->parentWidget()) {
        container->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(container);
    }
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    // Without the sheet the view keeps its default scroll bar, and the empty result tells the
    // caller to leave its own bar alone.
    if (!read) {
        return QString();
    }
    view->setStyleSheet(sheet);
    return sheet;
}

QLabel* setUpGiftSendBar(QWidget* page, QPushButton* everCharge, QComboBox* countBox, QScrollArea* area)
{
    QObject::connect(everCharge, &QPushButton::clicked, page, [] {
        const QString url = rH5WebConfigMgr::getInstance()->getURLByDefine(E_H5Web_RechargeLevel);
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
    });

    auto* view = new QListView(page);
    countBox->setView(view);
    // The list is 136 wide, so it can be wider than the box that opens it.
    const QString sheet = setUpComboPopup(view, 136);
    if (!sheet.isEmpty()) {
        area->verticalScrollBar()->setStyleSheet(sheet);
    }

    auto* label = new QLabel(countBox);
    label->setObjectName(QStringLiteral("label_count"));
    // The label's geometry is worked out once, so the count box must have its size by now. The 72
    // x 25 box of makeGiftSendPair gives a 52 x 25 label, with 20 left free at the right.
    label->setGeometry(0, 0, countBox->width() - 20, countBox->height());
    label->setStyleSheet(QStringLiteral("QLabel { font:12px Microsoft YaHei UI; color:white; padding-left: 5px;}"));
    label->setEnabled(false);
    label->setAlignment(Qt::AlignCenter);
    label->show();
    QObject::connect(
        countBox, QOverload<int>::of(&QComboBox::currentIndexChanged), label,
        [countBox, label](int index) {
            // A cleared list reports index -1, and the label then keeps its last number. The
            // number comes from the item's data, not from its text. As the call is queued, the
            // data is read after the code that changed the list has returned.
            if (index >= 0) {
                label->setText(QString::number(countBox->itemData(index).toInt()));
            }
        },
        Qt::QueuedConnection);
    return label;
}

GiftBottomBar makeGiftBottomBar(QWidget* page, const GiftBottomBarStyle& style)
{
    GiftBottomBar bar;
    bar.frame = new QFrame(page);
    bar.frame->setObjectName(QStringLiteral("frame_bottom"));
    bar.frame->setFixedHeight(45);
    bar.frame->setLineWidth(0);
    // An empty sheet is not set, so the frame keeps the look it inherits.
    if (!style.frame.isEmpty()) {
        bar.frame->setStyleSheet(style.frame);
    }
    bar.layout = new QHBoxLayout(bar.frame);
    bar.layout->setObjectName(QStringLiteral("horizontalLayout"));
    bar.layout->setSpacing(8);
    bar.layout->setContentsMargins(8, 0, 8, 0);
    bar.icon = new QLabel(bar.frame);
    bar.icon->setObjectName(QStringLiteral("label"));
    bar.icon->setFixedSize(16, 16);
    bar.icon->setPixmap(QPixmap(style.diamondIcon));
    bar.icon->setScaledContents(true);
    bar.layout->addWidget(bar.icon);
    bar.diamond = new QLabel(QStringLiteral("0"), bar.frame);
    bar.diamond->setObjectName(QStringLiteral("label_diamond"));
    bar.diamond->setStyleSheet(style.diamond);
    bar.layout->addWidget(bar.diamond);
    bar.charge = new QPushButton(QStringLiteral("充值  "), bar.frame);
    bar.charge->setObjectName(QStringLiteral("pushButton_charge"));
    bar.charge->setFixedSize(48, 22);
    bar.charge->setCursor(Qt::PointingHandCursor);
    // Right to left puts the icon after the text instead of before it.
    bar.charge->setLayoutDirection(Qt::RightToLeft);
    bar.charge->setIcon(QIcon(QStringLiteral(":/gift/gift/ic_cz.png")));
    bar.charge->setStyleSheet(style.charge);
    bar.layout->addWidget(bar.charge);
    // This button has no picture yet; showEverChargeLevel gives it one or hides it.
    bar.everCharge = new QPushButton(bar.frame);
    bar.everCharge->setObjectName(QStringLiteral("pushButton_everCharge"));
    bar.everCharge->setFixedSize(30, 30);
    bar.everCharge->setCursor(Qt::PointingHandCursor);
    bar.layout->addWidget(bar.everCharge);
    // The stretch pushes whatever is added after it to the right edge: the action button here,
    // then the send pair.
    bar.layout->addStretch(1);
    bar.action = new QPushButton(style.actionText, bar.frame);
    bar.action->setObjectName(style.actionName);
    if (style.actionGrows) {
        bar.action->setMinimumSize(64, 25);
    } else {
        bar.action->setFixedSize(64, 25);
    }
    bar.action->setCursor(Qt::PointingHandCursor);
    bar.action->setStyleSheet(style.action);
    bar.layout->addWidget(bar.action);
    return bar;
}

GiftSendPair makeGiftSendPair(const GiftBottomBar& bar, const QString& countStyle, const QString& sendStyle)
{
    GiftSendPair pair;
    pair.frame = new QFrame(bar.frame);
    pair.frame->setObjectName(QStringLiteral("frame_send"));
    // The frame holds two 72 wide widgets with no spacing or margins, so 72 + 72 fills its 144
    // exactly.
    pair.frame->setFixedSize(144, 25);
    pair.frame->setLineWidth(0);
    auto* layout = new QHBoxLayout(pair.frame);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    pair.count = new QComboBox(pair.frame);
    pair.count->setObjectName(QStringLiteral("comboBoxNum"));
    pair.count->setFixedSize(72, 25);
    pair.count->setCursor(Qt::PointingHandCursor);
    pair.count->setStyleSheet(countStyle);
    layout->addWidget(pair.count);
    pair.send = new QPushButton(QStringLiteral("赠送"), pair.frame);
    pair.send->setObjectName(QStringLiteral("pushButton_send"));
    pair.send->setFixedSize(72, 25);
    pair.send->setCursor(Qt::PointingHandCursor);
    pair.send->setStyleSheet(sendStyle);
    layout->addWidget(pair.send);
    // Appended last, the pair stands to the right of the action button.
    bar.layout->addWidget(pair.frame);
    return pair;
}

QVBoxLayout* makeGiftPageLayout(QWidget* page, const QString& name, const QSize& size)
{
    page->setObjectName(name);
    page->resize(size);
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

GiftCellGrid makeGiftCellGrid(QWidget* parent, int width, const QString& scrollBarBackground)
{
    GiftCellGrid grid;
    grid.area = new QScrollArea(parent);
    grid.area->setObjectName(QStringLiteral("scrollArea"));
    grid.area->setFrameShape(QFrame::NoFrame);
    grid.area->setStyleSheet(QStringLiteral("QScrollArea { border:none; background: transparent; }\nQScrollArea > "
                                            "QWidget > QWidget { background: transparent; }\nQScrollArea > QWidget > "
                                            "QScrollBar { background: %1; }")
                                 .arg(scrollBarBackground));
    grid.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.area->setWidgetResizable(true);
    // Made without a parent, since setWidget below hands it to the scroll area, which then owns
    // it.
    grid.contents = new QWidget();
    grid.contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Just a starting size: the area resizes its contents, as setWidgetResizable is on.
    grid.contents->setGeometry(0, 0, width, 255);
    grid.grid = new QGridLayout(grid.contents);
    grid.grid->setObjectName(QStringLiteral("gridLayoutGift"));
    grid.grid->setSpacing(0);
    grid.grid->setContentsMargins(9, 0, 9, 0);
    // The layout is in place before this call, because a scroll area may not show contents that
    // get their layout later.
    grid.area->setWidget(grid.contents);
    return grid;
}

GiftPageStack makeGiftPageStack(
    QWidget* page, QVBoxLayout* layout, int width, const QString& scrollBarBackground, const QSize& emptyFrameSize)
{
    GiftPageStack pages;
    pages.stack = new QStackedWidget(page);
    pages.stack->setObjectName(QStringLiteral("stackedWidget"));
    pages.cellsPage = new QWidget();
    pages.cellsPage->setObjectName(QStringLiteral("page_pannel"));
    auto* cellsLayout = new QVBoxLayout(pages.cellsPage);
    cellsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    cellsLayout->setSpacing(0);
    cellsLayout->setContentsMargins(0, 0, 0, 0);
    pages.grid = makeGiftCellGrid(pages.cellsPage, width, scrollBarBackground);
    cellsLayout->addWidget(pages.grid.area);
    // The first page added becomes the stack's current one, so the cells are at index 0 and
    // showing until the page switches. The empty page gets index 1.
    pages.stack->addWidget(pages.cellsPage);

    pages.emptyPage = new QWidget();
    pages.emptyPage->setObjectName(QStringLiteral("page_default"));
    auto* emptyLayout = new QVBoxLayout(pages.emptyPage);
    emptyLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    emptyLayout->setSpacing(0);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    pages.emptyFrame = new QFrame(pages.emptyPage);
    pages.emptyFrame->setObjectName(QStringLiteral("frame_image"));
    pages.emptyFrame->setFixedSize(emptyFrameSize);
    pages.emptyFrame->setFrameShape(QFrame::StyledPanel);
    pages.emptyFrame->setFrameShadow(QFrame::Raised);
    emptyLayout->addWidget(pages.emptyFrame, 0, Qt::AlignHCenter);
    pages.stack->addWidget(pages.emptyPage);
    layout->addWidget(pages.stack);
    return pages;
}

// The count is both the number of cells placed and the next free place: at count 5 the cell goes
// to row 1, column 1, and count becomes 6. A caller that empties the grid has to set it back to 0,
// or the new cells start further down.
void placeGiftCell(QGridLayout* grid, QButtonGroup& group, QAbstractButton* cell, int& count)
{
    grid->addWidget(cell, count / 4, count % 4);
    group.addButton(cell);
    ++count;
}

// The index counts the group's buttons in the order they were added, which for cells placed by
// placeGiftCell is their order in the grid. An index such as -1 clears the selection without
// calling selected, but the grid still scrolls to its top.
void selectGiftCell(
    QButtonGroup& group, int index, QScrollArea* area, const std::function<void(QAbstractButton*)>& selected)
{
    if (QAbstractButton* checked = group.checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one call and restored before another cell is checked.
        group.setExclusive(false);
        checked->setChecked(false);
        group.setExclusive(true);
    }
    const QList<QAbstractButton*> buttons = group.buttons();
    if (index >= 0 && index < buttons.size()) {
        buttons.at(index)->setChecked(true);
        selected(buttons.at(index));
    }
    area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
}

void connectGiftBalance(QWidget* page, QLabel* diamond, QPushButton* charge)
{
    // Reads the balance from the manager rather than from the signal's argument, so the first fill
    // and later changes take the same path. The label is captured as a plain pointer and has to
    // live as long as the page.
    const auto update
        = [diamond] { diamond->setText(QString::number(rUserInfoManager::getInstance()->getDiamondCount())); };
    QObject::connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigDiamondCountUpdate, page,
        [update](qlonglong) { update(); });
    // Fills the label now; the signal alone would leave it at its old text until the next change.
    update();
    QObject::connect(charge, &QPushButton::clicked, page, [] { rPayment::getInstance().showPayment(2); });
}

void showEverChargeLevel(QPushButton* everCharge)
{
    const int level = rActivityWebResultManager::getInstance()->getEverChargeLevel();
    if (level == 0) {
        everCharge->hide();
        return;
    }
    // The level picks the picture by name: level 3 uses everChargeLv3.png.
    everCharge->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/everChargeLv%1.png);").arg(level));
    everCharge->show();
}

// The handlers run after this function has returned and inFlight is captured by reference, so it
// must be a variable that lives as long as the page, not a local of the caller.
void runGiftSend(QWidget* page, int& inFlight, QPushButton* send, const QString& giftId, bool hasInterval,
    const QtPromise::QPromise<void>& sending)
{
    ++inFlight;
    send->setEnabled(false);
    // The cooldown step comes before finally in the chain, so a sent gift's cooldown is announced
    // before the button can come back. A failed send skips it and goes on to finally.
    sending.then(page, [giftId, hasInterval] { startGiftCooldown(giftId, hasInterval); })
        .finally(page,
            [&inFlight, send] {
                --inFlight;
                // With two sends pending, the first to end takes the count from 2 to 1 and the
                // button stays disabled; the second takes it to 0 and enables it. Refused sends
                // count down as well, so a refusal does not lock the button.
                send->setEnabled(inFlight == 0);
            })
        .fail([] {
            // The gift service has shown its refusal already.
        });
}

void startGiftCooldown(const QString& giftId, bool hasInterval)
{
    const QString freeGift = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_FreeGiftId).configValue;
    // The free gift is tested first, so it starts the free gift's cooldown even when hasInterval
    // is set. That signal carries an empty gift id, while the interval one names the gift. A gift
    // that is neither starts nothing.
    if (giftId == freeGift) {
        emit rGiftManager::getInstance()->sigUpdateCooldownGiftData(FreeGiftCooldown, QString(), false);
    } else if (hasInterval) {
        emit rGiftManager::getInstance()->sigUpdateCooldownGiftData(SendIntervalCooldown, giftId, false);
    }
}

// The cell's sendTimeInterval property has three states. Missing means the gift has no interval
// and may go; true means the interval is running and the send is refused; false means it may go
// and hasInterval becomes true. The cell must not be null.
bool giftCooldownAllows(const QAbstractButton* cell, bool& hasInterval)
{
    // Reset first, so a refused gift or one without an interval does not leave the caller's old
    // value behind.
    hasInterval = false;
    const QVariant cooling = cell->property("sendTimeInterval");
    if (!cooling.isValid()) {
        return true;
    }
    qInfo() << "sendGift cooldown" << cooling.toBool() << cell->property("giftId").toString()
            << cell->property("giftName").toString();
    if (cooling.toBool()) {
        return false;
    }
    hasInterval = true;
    return true;
}
