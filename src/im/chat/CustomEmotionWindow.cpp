/*
 * Builds a picker from a stack of table pages and a row of radio buttons that serve as tabs, where
 * a page's index in the stack is also its button's id. loadDoutuStickers fills both once, with the
 * sticker groups first, then the faces, then the text emoticons. Each table carries its kind, and
 * a sticker table also its group, as dynamic properties, so that one slot can turn a click on any
 * page into the right signal. The picker hides after a sticker is picked or when the focus goes
 * elsewhere, and hiding emits sigExit.
 */
#include "im/chat/CustomEmotionWindow.h"
#include "widgets/WindowPolicy.h"

#include "im/chat/MyEmotionItemWidget.h"
#include "im/chat/rrMessageParser.h"
#include "records/RConstTables.h"
#include "rglobal/RDoutuMgr.h"
#include "widgets/SkinStyle.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

const char* const kCellHoverStyle = "QLabel:hover{border: 1px solid rgb(111, 156, 207);                                "
                                    "background: rgba(255, 255, 255, 200);}";

// The cell widget and an empty item that makes the cell react to clicks.
void placeCell(QTableWidget* table, int index, QWidget* widget)
{
    // Fills row by row: with 6 columns, index 13 lands in row 2, column 1. sltItemSelected does
    // the reverse sum, so both must keep the same order. The table needs its rows and columns set
    // beforehand.
    const int columns = table->columnCount();
    const int row = index / columns;
    const int column = index % columns;
    table->setCellWidget(row, column, widget);
    table->setItem(row, column, new QTableWidgetItem());
}

} // namespace

CustomEmotionWindow::CustomEmotionWindow(QWidget* parent)
    : QWidget(parent)
{
    qRegisterMetaType<E_EmotionType>("E_EmotionType");
    buildForm();
    // Changing window flags hides a widget that is already visible, so this belongs here, before
    // the first show.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    bool styled = false;
    const QString scrollStyle = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &styled);
    if (styled) {
        // setStyleSheet replaces the whole sheet, so the rules buildForm set are read back and
        // appended. This has to run after buildForm, or the tab rules would be lost.
        setStyleSheet(scrollStyle + styleSheet());
    }
    // One arrow click moves the tab row by 48 pixels, a little less than one 60-pixel tab.
    m_scrollArea->horizontalScrollBar()->setSingleStep(48);
    m_layoutButtons->setAlignment(Qt::AlignLeft);

    connect(&m_tabGroup, &QButtonGroup::idClicked, this, &CustomEmotionWindow::sltButtonClicked);
    // This signal reports focus changes in the whole application, not just inside the picker, so
    // the slot has to sort out which ones matter.
    connect(qApp, &QApplication::focusChanged, this, &CustomEmotionWindow::sltFocusChanged);
    // Leads to the same loader that can be called directly; whichever comes first builds the pages
    // and later calls return at once.
    connect(RDoutuMgr::getInstance(), &RDoutuMgr::sigDownloadImages, this, &CustomEmotionWindow::loadDoutuStickers);
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    connect(m_pushButtonLeft, &QPushButton::clicked, bar,
        [bar] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); });
    connect(m_pushButtonRight, &QPushButton::clicked, bar,
        [bar] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
    // The arrows follow the bar's position instead of the clicks, so they stay right however the
    // row is scrolled.
    connect(bar, &QScrollBar::valueChanged, this, &CustomEmotionWindow::updateArrows);
}

CustomEmotionWindow::~CustomEmotionWindow() = default;

void CustomEmotionWindow::buildForm()
{
    setObjectName(QStringLiteral("CustomEmotionWindowClass"));
    // The height is the sum of three bands: pages 217, tab row 48 and the small image below them
    // 6, together 271.
    resize(374, 271);
    // An indicator of zero size leaves a plain box that is grey when unchecked and white when
    // checked, so the radio buttons look like tabs.
    setStyleSheet(QStringLiteral("QRadioButton::indicator{border:none;width:0px;height:0px;}"
                                 "QRadioButton{background:rgb(235, 235, 235);}"
                                 "QRadioButton:checked{background:white;}"));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(10, 265, 15, 6);
    m_label->setFixedSize(15, 6);
    m_label->setPixmap(QPixmap(QStringLiteral(":/Mask Copy.png")));
    m_label->setScaledContents(true);

    m_frameView = new QFrame(this);
    m_frameView->setObjectName(QStringLiteral("frame_view"));
    m_frameView->setGeometry(0, 217, 374, 48);
    m_frameView->setFixedHeight(48);
    m_frameView->setFrameShape(QFrame::StyledPanel);
    m_frameView->setFrameShadow(QFrame::Raised);
    m_frameView->setLineWidth(0);
    m_frameView->setStyleSheet(QStringLiteral("#frame_view{background:rgb(235, 235, 235);border:none;"
                                              "border-bottom-left-radius:8px;border-bottom-right-radius:8px;}"));
    auto* viewLayout = new QHBoxLayout(m_frameView);
    viewLayout->setObjectName(QStringLiteral("horizontalLayout"));
    viewLayout->setSpacing(0);
    viewLayout->setContentsMargins(0, 0, 8, 0);

    m_scrollArea = new QScrollArea(m_frameView);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{border:none;background:transparent;}"));
    // Turning the bars off only hides them. The horizontal bar still holds the position, and the
    // arrow buttons drive it.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents grow as tabs are added to their layout; without it they would keep the
    // size set below.
    m_scrollArea->setWidgetResizable(true);
    m_buttonsContents = new QWidget();
    m_buttonsContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_buttonsContents->setGeometry(0, 0, 304, 48);
    m_buttonsContents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:transparent;}"));
    m_layoutButtons = new QHBoxLayout(m_buttonsContents);
    m_layoutButtons->setObjectName(QStringLiteral("layoutButtons"));
    m_layoutButtons->setSpacing(0);
    m_layoutButtons->setContentsMargins(0, 0, 0, 0);
    m_scrollArea->setWidget(m_buttonsContents);
    viewLayout->addWidget(m_scrollArea);

    m_frameScroll = new QFrame(m_frameView);
    m_frameScroll->setObjectName(QStringLiteral("frameScroll"));
    m_frameScroll->setFixedWidth(62);
    m_frameScroll->setFrameShape(QFrame::StyledPanel);
    m_frameScroll->setFrameShadow(QFrame::Raised);
    m_frameScroll->setStyleSheet(QStringLiteral("#frameScroll{background:transparent;border:none;}"));
    auto* arrows = new QHBoxLayout(m_frameScroll);
    arrows->setObjectName(QStringLiteral("horizontalLayout_2"));
    arrows->setContentsMargins(0, 0, 0, 0);
    m_pushButtonLeft = new QPushButton(m_frameScroll);
    m_pushButtonLeft->setObjectName(QStringLiteral("pushButtonLeft"));
    m_pushButtonLeft->setFixedSize(20, 20);
    // The row starts at position 0, and updateArrows does not run until the position changes.
    m_pushButtonLeft->setEnabled(false);
    m_pushButtonLeft->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/ic_bq_wq_1.png);}"
                                                   "QPushButton:disabled{border-image:url(:/ic_bq_wq_2.png);}"));
    m_pushButtonRight = new QPushButton(m_frameScroll);
    m_pushButtonRight->setObjectName(QStringLiteral("pushButtonRight"));
    m_pushButtonRight->setFixedSize(20, 20);
    m_pushButtonRight->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/ic_bq_wh_1.png);}"
                                                    "QPushButton:disabled{border-image:url(:/ic_bq_wh_2.png);}"));
    arrows->addWidget(m_pushButtonLeft);
    arrows->addWidget(m_pushButtonRight);
    viewLayout->addWidget(m_frameScroll);

    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setGeometry(0, 0, 374, 217);
    m_stackedWidget->setStyleSheet(QStringLiteral(
        "#stackedWidget{background:white;border-top-left-radius:10px;border-top-right-radius:10px;}"
        "QTableWidget{background:white;border:none;border-top-left-radius:10px;border-top-right-radius:10px;"
        "padding-left:5px;padding-top:5px;}"));
}

void CustomEmotionWindow::loadDoutuStickers()
{
    if (m_stickersLoaded) {
        return;
    }
    // Set before building, because addStickerPage and addEmojiPage process events on the way. Code
    // run from there may call this method again, and would otherwise start a second set of pages.
    m_stickersLoaded = true;
    // addPage brings the arrows back once there are enough tabs to need them.
    m_frameScroll->hide();
    // clear() deletes the objects it holds, so tables and tabs added earlier through addPage go
    // and the page numbers start from 0.
    m_pageOwner.clear();
    // Held as a local copy, so the loop stays valid if the manager's map changes while events are
    // processed. QMap iterates by ascending key, which fixes the order of the sticker tabs.
    const QMap<int, QVector<RDoutuInfo>> groups = RDoutuMgr::getInstance()->getMessageMap();
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
        addStickerPage(it.key());
    }
    addEmojiPage();
    addTextEmoticonPage();
}

QTableWidget* CustomEmotionWindow::addPage(int cellWidth, int cellHeight, int itemCount, const QString& iconPath)
{
    auto* table = new QTableWidget();
    // The handler deletes the table on clear() or on its own destruction, and forgets it if its
    // parent deletes it first, so there is no double delete.
    m_pageOwner.add(table);
    connect(table, &QTableWidget::itemClicked, this, &CustomEmotionWindow::sltItemSelected);
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAutoScroll(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setDefaultSectionSize(cellWidth);
    table->verticalHeader()->setDefaultSectionSize(cellHeight);
    // Whole columns that fit the 374-pixel stack: 6 for stickers of 60, 11 for faces of 32, 5 for
    // texts of 70. cellWidth must be above 0 and no wider than the stack, since the next line
    // divides by the result.
    const int columns = m_stackedWidget->width() / cellWidth;
    table->setColumnCount(columns);
    // Rounds up so that a partly filled last row is kept: 112 items in 11 columns give 10 full
    // rows and one more for the remaining 2.
    table->setRowCount(itemCount / columns + (itemCount % columns ? 1 : 0));
    const int page = m_stackedWidget->addWidget(table);

    auto* tab = new QRadioButton();
    m_pageOwner.add(tab);
    tab->setFixedSize(60, 48);
    m_layoutButtons->addWidget(tab);
    // The page index becomes the button id, which lets sltButtonClicked hand the id straight to
    // the stack.
    m_tabGroup.addButton(tab, page);
    auto* icon = new QLabel(tab);
    icon->setFixedSize(20, 20);
    // Centres the 20-pixel icon in the 60 by 48 tab: (60 - 20) / 2 = 20 and (48 - 20) / 2 = 14.
    icon->move(20, 14);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(iconPath));
    // Index 5 is the sixth page. With the arrows in place 374 - 8 - 62 = 304 pixels remain for the
    // tabs, enough for five of 60.
    if (page >= 5) {
        m_frameScroll->show();
    }
    // The stack makes its first widget current by itself, so the first tab is checked to match.
    if (page == 0) {
        tab->setChecked(true);
    }
    return table;
}

void CustomEmotionWindow::addStickerPage(int group)
{
    RDoutuMgr* doutu = RDoutuMgr::getInstance();
    const QVector<RDoutuInfo> stickers = doutu->getMessageMap().value(group);
    // An empty group gets no page, so page numbers and group numbers can differ. That is why the
    // group is stored on the table below.
    if (stickers.isEmpty()) {
        return;
    }
    const int count = stickers.size();
    QTableWidget* page = addPage(60, 60, count, doutu->getImagePathById(group, 0));
    page->setProperty("EmotionType", QVariant::fromValue(E_EmotionSticker));
    page->setProperty("group", group);
    for (int i = 0; i < count; ++i) {
        const QString path = doutu->getImagePathById(group, i);
        // A missing picture leaves its cell empty instead of moving the others up, because a
        // cell's position is the sticker's index in the group. Such a cell has no item, so
        // clicking it sends nothing.
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            continue;
        }
        placeCell(page, i, new MyEmotionItemWidget(path, QSize(48, 48), nullptr));
        // Keeps the application responsive while pictures load. Other code can therefore run while
        // the page is still incomplete.
        QCoreApplication::processEvents();
    }
}

void CustomEmotionWindow::addEmojiPage()
{
    const int count = faceNameTable().size();
    QTableWidget* page = addPage(32, 32, count, QStringLiteral(":/emoji/0@3x.png"));
    page->setProperty("EmotionType", QVariant::fromValue(E_EmotionEmoji));
    for (int i = 0; i < count; ++i) {
        auto* face = new QLabel();
        face->setStyleSheet(QString::fromUtf8(kCellHoverStyle));
        face->setProperty("index", i);
        face->setAlignment(Qt::AlignCenter);
        // The number in the resource name equals the cell index, so the index sent on a click
        // identifies the picture shown.
        face->setPixmap(QPixmap(QStringLiteral(":/emoji/%1@3x.png").arg(i)));
        placeCell(page, i, face);
        QCoreApplication::processEvents();
    }
}

void CustomEmotionWindow::addTextEmoticonPage()
{
    const QStringList& texts = RConstTables::kaomojiList;
    QTableWidget* page = addPage(70, 50, texts.size(), QStringLiteral(":/ywz.png"));
    page->setProperty("EmotionType", QVariant::fromValue(E_EmotionText));
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel();
        label->setStyleSheet(QString::fromUtf8(kCellHoverStyle));
        label->setProperty("index", i + 1);
        label->setAlignment(Qt::AlignCenter);
        // Emoticons may contain characters such as < that automatic format detection could take
        // for markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(texts.at(i));
        placeCell(page, i, label);
    }
}

void CustomEmotionWindow::sltItemSelected(QTableWidgetItem* item)
{
    // The pages share this slot, so the item's own table tells which page was clicked.
    QTableWidget* table = item ? item->tableWidget() : nullptr;
    if (!table) {
        return;
    }
    const int row = item->row();
    const int column = item->column();
    // Reverses placeCell: row 2, column 1 of a 6-column table is 2 * 6 + 1 = 13.
    const int index = row * table->columnCount() + column;
    const QVariant kind = table->property("EmotionType");
    // A table without the property is treated as a sticker page.
    const E_EmotionType type = kind.canConvert<E_EmotionType>() ? kind.value<E_EmotionType>() : E_EmotionSticker;
    switch (type) {
    case E_EmotionEmoji:
        emit sigEmotionIndex(index);
        break;
    case E_EmotionText:
        if (auto* label = qobject_cast<QLabel*>(table->cellWidget(row, column))) {
            emit sigFaceText(label->text());
        }
        break;
    default: {
        const QString path = RDoutuMgr::getInstance()->getImagePathById(table->property("group").toInt(), index);
        emit sigCustomEmotion(path, false);
        // Only a sticker closes the picker; after a face or a text it stays open, so several can
        // be inserted in a row.
        hide();
        break;
    }
    }
}

void CustomEmotionWindow::sltButtonClicked(int id)
{
    m_stackedWidget->setCurrentIndex(id);
    if (auto* table = qobject_cast<QTableWidget*>(m_stackedWidget->currentWidget())) {
        table->scrollToTop();
    }
}

void CustomEmotionWindow::sltFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    if (!isVisible()) {
        return;
    }
    // now is null when no widget of the application has the focus, for example after a switch to
    // another program. Focus moving between the picker's own children leaves it open.
    if (!now || !isAncestorOf(now)) {
        hide();
    }
}

void CustomEmotionWindow::updateArrows(int value)
{
    // Enables both arrows, then disables the one at its end. With a maximum of 56, a first click
    // goes to 48 and leaves both enabled, and a second stops at 56 and disables the right one. If
    // the maximum is 0, both end up disabled.
    m_pushButtonLeft->setEnabled(true);
    m_pushButtonRight->setEnabled(true);
    if (value == 0) {
        m_pushButtonLeft->setEnabled(false);
    }
    if (value == m_scrollArea->horizontalScrollBar()->maximum()) {
        m_pushButtonRight->setEnabled(false);
    }
}

void CustomEmotionWindow::showEvent(QShowEvent* event)
{
    // Each opening starts at the top of the page that was last chosen; the choice of tab is kept.
    if (auto* table = qobject_cast<QTableWidget*>(m_stackedWidget->currentWidget())) {
        table->scrollToTop();
    }
    QWidget::showEvent(event);
}

void CustomEmotionWindow::hideEvent(QHideEvent* event)
{
    // Reached for a picked sticker and for lost focus as well, since both call hide().
    emit sigExit();
    QWidget::hideEvent(event);
}

void CustomEmotionWindow::closeEvent(QCloseEvent* event)
{
    // Closing a visible picker also hides it, so sigExit comes from here and again from hideEvent.
    // Receivers must accept it twice.
    emit sigExit();
    QWidget::closeEvent(event);
}
