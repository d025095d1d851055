/*
 * Shows what one noble level offers: its emblem, its mount and a grid of privilege cells.
 * initItems builds the cells from the privilege table and has to run before showLevel, which only
 * reorders and refills existing cells. showLevel then sorts the grid, lets every cell update
 * itself, counts the held privileges for the title and hands over to showCar for the mount.
 * m_nCount is the running grid position shared by initItems, sortItems and placeItem.
 */
#include "membership/rNobleImageWidget.h"
#include "widgets/WindowPolicy.h"

#include "membership/rNobleImageItem.h"
#include "rglobal/RImageCarInfoListMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/rNoblePrivilegeMgr.h"
#include "widgets/PlacedLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Six cells of 110 pixels take 660, which fits the 676 left of the contents' initial width of 686
// after the side margins of 5.
constexpr int kColumns = 6;

using peltra::namedWidget;

} // namespace

rNobleImageWidget::rNobleImageWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    peltra::shapeToWhatItDraws(this);
    // Needs the grid made by setupUi. Without it, a few rows would be spread over the full height
    // of the scroll area.
    ui.gridLayout->setAlignment(Qt::AlignTop);
}

rNobleImageWidget::~rNobleImageWidget() = default;

void rNobleImageWidget::setupUi()
{
    setObjectName(QStringLiteral("rNobleImageWidget"));
    setWindowTitle(QStringLiteral("rNobleImageWidget"));
    setStyleSheet(QStringLiteral("QFrame{background: transparent; border: none;}\n"
                                 "#label_3{border-image: url(:/Noble/noble/bg.png);}"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 10);

    // Emblem and mount.
    ui.widget_icon = namedWidget(this, "widget_icon");
    ui.widget_icon->setFixedHeight(200);
    // The background is 300 high, but its parent is fixed at 200, so the lower part is cut off. It
    // is created first and therefore lies behind the mount, tray and emblem.
    ui.label_3 = peltra::placedLabel(ui.widget_icon, "label_3", QRect(0, 0, 745, 300));
    ui.widget_car = namedWidget(ui.widget_icon, "widget_car");
    ui.widget_car->setGeometry(500, 40, 230, 150);
    ui.label_car_tray = peltra::placedLabel(ui.widget_car, "label_car_tray", QRect(50, 80, 125, 55));
    ui.label_car_tray->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/zszq_tray.png);"));
    ui.label_description = peltra::placedLabel(
        ui.widget_car, "label_description", QRect(25, 120, 180, 17), QStringLiteral("钻石贵族坐驾(暗黑狮子) x30天"));
    ui.label_description->setStyleSheet(QStringLiteral("font-size: 12px; color: #FFFFFF;"));
    ui.label_description->setAlignment(Qt::AlignCenter);
    ui.label_description->setIndent(10);
    ui.label_car = peltra::placedLabel(ui.widget_car, "label_car", QRect(40, 10, 170, 100));
    ui.label_car->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/car5.png")));
    ui.label_car->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui.label_2 = peltra::placedLabel(ui.widget_car, "label_2", QRect(156, 0, 64, 22), QStringLiteral("专属座驾"));
    ui.label_2->setAlignment(Qt::AlignCenter);
    ui.label_2->setTextFormat(Qt::AutoText);
    ui.label_2->setStyleSheet(
        QStringLiteral("border-radius: 11px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 rgba(255, 216, 164, 255), stop:1 rgba(228, 181, 132, 255)); "
                       "color: rgba(69, 33, 3, 255); font-size: 12px; font-family: \"Microsoft YaHei\";"));
    ui.label_icon_tray = peltra::placedLabel(ui.widget_icon, "label_icon_tray", QRect(230, 123, 268, 74));
    ui.label_icon_tray->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/noble_max_icon_tray.png")));
    ui.label_icon = peltra::placedLabel(ui.widget_icon, "label_icon", QRect(250, 10, 235, 132));
    ui.label_icon->setFixedSize(235, 132);
    ui.label_icon->setScaledContents(true);
    // The mount area stays hidden until showCar finds a mount for the level, so the sample picture
    // and description above are not seen before that.
    ui.widget_car->hide();
    outer->addWidget(ui.widget_icon);

    // Privileges.
    ui.widget = namedWidget(this, "widget");
    // With this attribute the widget paints the border-image from its style sheet as its
    // background.
    ui.widget->setAttribute(Qt::WA_StyledBackground);
    ui.widget->setStyleSheet(QStringLiteral("#widget{border-image: url(:/Noble/noble/gztq_bg.png);}"));
    auto* verticalLayout_2 = new QVBoxLayout(ui.widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(25, 0, 25, 0);
    ui.widget_title = namedWidget(ui.widget, "widget_title");
    ui.widget_title->setFixedHeight(40);
    ui.widget_title_bg = namedWidget(ui.widget_title, "widget_title_bg");
    ui.widget_title_bg->setGeometry(247, 5, 190, 30);
    ui.widget_title_bg->setAttribute(Qt::WA_StyledBackground);
    // The resource name has a space before its extension, so the url is written in quotes.
    ui.widget_title_bg->setStyleSheet(
        QStringLiteral("#widget_title_bg{border-image: url(\":/Noble/noble/zstq_title_bg .png\");}"));
    peltra::placedLabel(ui.widget_title_bg, "label_title_left", QRect(25, 6, 18, 18))
        ->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/zstq_title_bg_left.png);"));
    ui.label_title = peltra::placedLabel(
        ui.widget_title_bg, "label_title", QRect(45, 7, 100, 15), QStringLiteral("专属特权18/18"));
    ui.label_title->setAlignment(Qt::AlignCenter);
    ui.label_title->setStyleSheet(QStringLiteral("font-size: 15px; color: #452103;"));
    peltra::placedLabel(ui.widget_title_bg, "label_title_right", QRect(147, 6, 18, 18))
        ->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/zstq_title_bg_right.png);"));
    verticalLayout_2->addWidget(ui.widget_title);

    ui.scrollArea = new QScrollArea(ui.widget);
    ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui.scrollArea->setFrameShape(QFrame::NoFrame);
    ui.scrollArea->setStyleSheet(QStringLiteral("#scrollArea, #scrollAreaWidgetContents{background: transparent;}"));
    ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are hidden, but the area can still be scrolled with the mouse wheel when
    // the grid is taller than the view.
    ui.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea->setWidgetResizable(true);
    // Has no parent at first; setWidget below hands it to the scroll area, after the grid layout
    // has been installed on it.
    ui.scrollAreaWidgetContents = namedWidget(nullptr, "scrollAreaWidgetContents");
    ui.scrollAreaWidgetContents->setGeometry(0, 0, 686, 114);
    ui.gridLayout = new QGridLayout(ui.scrollAreaWidgetContents);
    ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    ui.gridLayout->setSpacing(0);
    ui.gridLayout->setContentsMargins(5, 0, 5, 10);
    ui.scrollArea->setWidget(ui.scrollAreaWidgetContents);
    verticalLayout_2->addWidget(ui.scrollArea);
    outer->addWidget(ui.widget);
}

// Puts the cell at the next free position, row by row: with six columns, count 7 gives row 1,
// column 1, both counted from 0. The cell is removed first because sortItems places cells that are
// already in the grid. Adding it to the layout also makes the scroll contents its parent.
void rNobleImageWidget::placeItem(rNobleImageItem* item)
{
    ui.gridLayout->removeWidget(item);
    ui.gridLayout->addWidget(item, m_nCount / kColumns, m_nCount % kColumns);
    ++m_nCount;
}

// Can be called again to rebuild the grid. The old cells leave the layout before the handler and
// the map are cleared, and the QPointer entries let the loop skip cells that have already been
// deleted.
void rNobleImageWidget::initItems()
{
    for (const QPointer<rNobleImageItem>& item : qAsConst(m_items)) {
        if (item) {
            ui.gridLayout->removeWidget(item);
        }
    }
    m_cleanupHandler.clear();
    m_items.clear();
    // Reset before the loop, so the new cells start again at the first position.
    m_nCount = 0;
    for (const int id : rNoblePrivilegeMgr::getInstance()->getNoblePrivilegeList()) {
        auto* item = new rNobleImageItem(id, this);
        m_items.insert(id, item);
        m_cleanupHandler.add(item);
        placeItem(item);
    }
}

// Fixes the order in which the cells are placed. Other levels use the table's order, which also
// undoes an earlier supernova order.
void rNobleImageWidget::sortItems(const QString& level)
{
    rNoblePrivilegeMgr* table = rNoblePrivilegeMgr::getInstance();
    QList<int> order = table->getNoblePrivilegeList();
    if (level == rNobleImageItem::kSupernova) {
        QList<int> held;
        QList<int> others;
        for (const int id : qAsConst(order)) {
            const QStringList levels
                = table->getNoblePrivilegeInfoById(id).nobleIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
            (levels.contains(rNobleImageItem::kSupernova) ? held : others).append(id);
        }
        // Held privileges come first and each group keeps the table's order: with ids 1, 2, 3, 4
        // of which 2 and 4 are held, the result is 2, 4, 1, 3.
        order = held + others;
    }
    m_nCount = 0;
    for (const int id : qAsConst(order)) {
        if (rNobleImageItem* item = m_items.value(id)) {
            placeItem(item);
        }
    }
}

// Returns the number of privileges the level holds, the same number as in the title. With 12 held
// out of 18 the title ends in 12/18.
int rNobleImageWidget::showLevel(const QString& level)
{
    sortItems(level);
    int held = 0;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // The order of this loop does not matter, since sortItems has already placed the cells. A
        // deleted cell is skipped and not counted.
        if (it.value() && it.value()->setLevel(level)) {
            ++held;
        }
    }
    ui.label_icon->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/noble_max_icon%1.png").arg(level)));
    showCar(level);
    ui.label_title->setText(QStringLiteral("专属特权%1/%2")
                                .arg(held)
                                .arg(rNoblePrivilegeMgr::getInstance()->getNoblePrivilegeList().size()));
    return held;
}

// An empty level returns before anything changes, so the mount shown before stays. Any other level
// first hides and clears the area, so a level without a known mount ends with it hidden.
void rNobleImageWidget::showCar(const QString& level)
{
    if (level.isEmpty()) {
        return;
    }
    ui.widget_car->hide();
    ui.label_car->clear();
    ui.label_description->clear();
    const QString carId = RNobilityListMgr::getInstance()->getNobleConfigInfoById(level).carId;
    if (carId.isEmpty() || !RImageCarInfoListMgr::getInstance()->getImageCarMap().contains(carId)) {
        return;
    }
    ui.widget_car->show();
    const QPixmap car(QStringLiteral(":/Noble/noble/car%1.png").arg(level));
    if (!car.isNull()) {
        // The picture is fitted into the 170 by 100 label without distortion: one of 340 by 100
        // becomes 170 by 50. When the level has no picture, the label stays empty but the
        // description is still set.
        ui.label_car->setPixmap(car.scaled(ui.label_car->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    const QString name = RImageCarInfoListMgr::getInstance()->getInfoById(carId).carName;
    // Level 6 gets the 30-day text even when the name is empty, the supernova gets the bare name
    // without a duration, and the other levels get a text only when a name is known.
    if (level == QLatin1String("6")) {
        ui.label_description->setText(QStringLiteral("%1 x30天").arg(name));
    } else if (level == rNobleImageItem::kSupernova) {
        ui.label_description->setText(name);
    } else if (!name.isEmpty()) {
        ui.label_description->setText(QStringLiteral("%1 x30天").arg(name));
    }
    // Set on each change, since the label keeps its last position. At x 60 the 170 wide label ends
    // exactly at the right edge of the 230 wide mount area.
    ui.label_car->move(level == QLatin1String("6") ? QPoint(60, 10) : QPoint(40, 10));
}
