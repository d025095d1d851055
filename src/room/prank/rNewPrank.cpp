/*
 * Runs the editor window for the prank list held in the live manager's shared model. The list view
 * shows that model, and the buttons act on its current row: add and modify open a dialog, move and
 * delete go to the manager, and recommend sends a server command and updates the model when the
 * reply succeeds. Results of manager actions return through sigNewPrankAction, and model changes
 * through ItemChanged. refreshButtons() decides which buttons are usable from the row count, the
 * current row and the edit lock, so it must run after a change to any of these.
 */
#include "room/prank/rNewPrank.h"

#include "live/manager/RLiveMgr.h"
#include "room/prank/rNewPrankDelegate.h"
#include "room/prank/rNewPrankItem.h"
#include "room/prank/rNewPrankModel.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/PrankCmd.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/SkinStyle.h"
#include "widgets/WindowPolicy.h"

#include <QDebug>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The recommend button derives its own sheet by replacing the exact text "background: #4303B0" in
// this one. If that spelling changes here, the replacement finds nothing and the button silently
// gets the common colour.
const char* const kActionStyle = "QPushButton { background: #4303B0; border-radius: 20px; font-size: 16px; "
                                 "font-family: 微软雅黑; color: white; border: 3px solid rgba(13, 12, 26, 1); }\n"
                                 "QPushButton:disabled { color: rgba(255, 255, 255, 0.5); }\n"
                                 "QPushButton:hover { background: #2C0470; }";

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Asked for anew at each use, while the view and the ItemChanged connection stay bound to the
// object returned during construction. The window therefore relies on the manager handing out the
// same model throughout.
rNewPrankModel* prankModel()
{
    return RLiveMgr::getInstance()->getNewPrankModel();
}

} // namespace

rNewPrank::rNewPrank(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rNewPrank"));
    resize(565, 575);
    setWindowTitle(QStringLiteral("整蛊菜单"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 35, 565, 472);
    frame->setStyleSheet(QStringLiteral("#frame { background: rgba(104, 30, 255, 1); border-radius: 30px; }"));
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("label_title"));
    title->setGeometry(43, 0, 359, 144);
    title->setStyleSheet(QStringLiteral("border-image: url(:/Prank/Prank/ic_title.png);"));
    m_close = makeButton(this, "pushButtonClose", QString(), QRect(519, 16, 26, 26));
    m_close->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/Prank/Prank/ic_gb.png); }\n"
                                          "QPushButton:hover { border-image: url(:/Prank/Prank/ic_gb_bright.png); }"));
    m_min = makeButton(this, "pushButtonMin", QString(), QRect(485, 16, 26, 26));
    m_min->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/Prank/Prank/ic_zxh.png); }\n"
                                        "QPushButton:hover { border-image: url(:/Prank/Prank/ic_zxh_bright.png); }"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setGeometry(20, 82, 404, 366);
    m_list->setStyleSheet(QStringLiteral("QListView { background: rgba(34, 89, 223, 1); border-radius: 24px; "
                                         "padding: 20px 0px 10px 0px; font-size: 16px; font-family: Microsoft YaHei; "
                                         "color: white; border: 3px solid black; outline: none; }\n"
                                         "QListView::item:selected { background: qlineargradient(x1:0, y1:0, x2:1, "
                                         "y2:0, stop:0 rgba(18, 141, 255, 1), stop:1 rgba(51, 180, 255, 1)); }\n"
                                         "QListView::item:hover:!selected { background: rgba(255, 255, 255, 0.2); }"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(2);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_add = makeButton(this, "pushButtonAdd", QStringLiteral("添加"), QRect(444, 84, 111, 40));
    m_modify = makeButton(this, "pushButtonModify", QStringLiteral("修改"), QRect(444, 132, 111, 40));
    m_up = makeButton(this, "pushButtonUp", QStringLiteral("上升"), QRect(444, 180, 111, 40));
    m_down = makeButton(this, "pushButtonDown", QStringLiteral("下降"), QRect(444, 228, 111, 40));
    m_recommend = makeButton(this, "pushButton_recommend", QStringLiteral("推荐"), QRect(444, 276, 111, 40));
    m_delete = makeButton(this, "pushButtonDelete", QStringLiteral("删除"), QRect(444, 340, 111, 40));
    m_send = makeButton(this, "pushButtonSend", QStringLiteral("发送菜单"), QRect(444, 401, 111, 40));
    for (QPushButton* button : { m_add, m_modify, m_up, m_down, m_delete }) {
        button->setStyleSheet(QString::fromUtf8(kActionStyle));
    }
    m_recommend->setStyleSheet(
        QString::fromUtf8(kActionStyle)
            .replace(QStringLiteral("background: #4303B0"), QStringLiteral("background: rgba(127, 82, 255, 1)")));
    m_send->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/Prank/Prank/ic_send.png); color: black; "
                                         "font-size: 16px; font-family: 微软雅黑; }\n"
                                         "QPushButton:hover { background: #2C0470; }"));
    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("labelToast"));
    m_toast->setGeometry(173, 200, 146, 62);
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setWordWrap(true);
    m_toast->setStyleSheet(QStringLiteral("font-size: 14pt; font-family: 微软雅黑; color: white; "
                                          "background: rgba(0, 0, 0, 70%); border-radius: 8px;"));
    m_toast->setEnabled(false);
    m_toast->hide();
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("widgetEmpty"));
    m_empty->setGeometry(139, 174, 158, 200);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setSpacing(0);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    auto* emptyImage = new QLabel(m_empty);
    emptyImage->setObjectName(QStringLiteral("labelImage"));
    emptyImage->setFixedSize(158, 115);
    emptyImage->setScaledContents(true);
    emptyImage->setPixmap(QPixmap(QStringLiteral(":/bg_.png")));
    auto* emptyText = new QLabel(QStringLiteral("请添加你的整蛊菜单\n和大家一起愉快的玩耍吧"), m_empty);
    emptyText->setObjectName(QStringLiteral("labelText"));
    emptyText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    emptyText->setWordWrap(true);
    emptyText->setStyleSheet(QStringLiteral("font-size: 14px; color: rgba(255, 255, 255, 50%); padding-top: 18px;"));
    emptyColumn->addWidget(emptyImage);
    emptyColumn->addWidget(emptyText);
    // The placeholder is a sibling stacked above the list, so it passes mouse events on instead of
    // blocking the list.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Dragged anywhere a press reaches the window itself.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->dragBy(this);
    // (Its own button minimises it.)
    peltra::minimisedByItself(this);
    // The order is fixed: initView() installs the model, which gives the list the selection model
    // that initConnections() connects to, and creates the mask that its handlers use.
    initView();
    initConnections();
    refreshButtons();
}

rNewPrank::~rNewPrank() = default;

void rNewPrank::initView()
{
    m_toast->hide();
    // The list scrolls per pixel, so this step means 7 pixels, not 7 rows.
    m_list->verticalScrollBar()->setSingleStep(7);
    m_list->setModel(prankModel());
    // A view does not own its delegate; the parent passed here is what frees it.
    m_list->setItemDelegate(new rNewPrankDelegate(m_list));
    // Created after the other children, so it is stacked above them and keeps clicks from the
    // buttons it covers while a dialog is open. It starts at y 40, which leaves nearly all of the
    // close and minimise buttons, y 16 to 41, uncovered.
    m_mask = new QLabel(this);
    m_mask->setGeometry(0, 40, 565, 467);
    m_mask->setStyleSheet(QStringLiteral("border-radius: 32px;background-color: rgba(0, 0, 0, 50%);"));
    m_mask->hide();
    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        QScrollBar* bar = m_list->verticalScrollBar();
        bar->setStyleSheet(scrollBar);
        // The sheet is already applied at this point, so the bar must be polished again for a
        // selector on this property to take effect.
        bar->setProperty("single", true);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

void rNewPrank::initConnections()
{
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_add, &QPushButton::clicked, this, &rNewPrank::onAddClicked);
    connect(m_modify, &QPushButton::clicked, this, &rNewPrank::onModifyClicked);
    connect(m_up, &QPushButton::clicked, this, &rNewPrank::onUpClicked);
    connect(m_down, &QPushButton::clicked, this, &rNewPrank::onDownClicked);
    connect(m_delete, &QPushButton::clicked, this, &rNewPrank::onDeleteClicked);
    connect(m_recommend, &QPushButton::clicked, this, &rNewPrank::recommendItem);
    // The window closes at once, without waiting for an outcome of the sending.
    connect(m_send, &QPushButton::clicked, this, [this] {
        RLiveMgr::sendPrankMenu();
        close();
    });
    // These two connections belong to the current selection model. Calling setModel() again would
    // give the list a new one, and they would have to be made again.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &rNewPrank::onSelectionChanged);
    // The current index can move without the selection changing, and the button states depend on
    // the current row, so this signal is needed as well.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &rNewPrank::refreshButtons);
    connect(prankModel(), &rNewPrankModel::ItemChanged, this, &rNewPrank::refreshButtons);
    // On success the dialog is closed and the mask removed; on failure both stay, so the user's
    // input is not lost and can be corrected. A message is shown in either case unless it is
    // empty.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigNewPrankAction, this, [this](bool status, QString message) {
        if (status) {
            m_mask->hide();
            if (m_itemDialog) {
                m_itemDialog->close();
            }
        }
        if (!message.isEmpty()) {
            m_toast->showText(message);
        }
    });
}

// Brings the window back to a fresh state, whether it was hidden, minimised or left with a dialog
// open. The lock blocks adding, modifying, moving and deleting, but not recommending or sending.
// The mask is hidden directly instead of relying on the dropped dialog's finished signal.
void rNewPrank::showEditor(bool editLocked)
{
    m_editLocked = editLocked;
    m_mask->hide();
    m_itemDialog.reset();
    m_toast->hide();
    // show() alone would leave a minimised window minimised.
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    refreshButtons();
}

// Returns -1 when there is no current row. Some callers pass that straight to getPrankItemAt() and
// treat a record with an empty id as no item.
int rNewPrank::currentRow() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Starts with the buttons enabled and then takes them away step by step: empty list, first or last
// row, no current row, and finally the lock, which comes last so that it overrides the earlier
// steps. With three rows and row 2 current, only down is disabled; with the lock also on, just
// recommend and send remain.
void rNewPrank::refreshButtons()
{
    // Set before the early return below, so that the first item can be added to an empty list.
    m_add->setEnabled(!m_editLocked);
    m_empty->show();
    for (QPushButton* button : { m_modify, m_up, m_down, m_delete, m_send, m_recommend }) {
        button->setEnabled(true);
    }
    // setGraphicsEffect() deletes the effect installed before, so making a new one on every
    // refresh does not pile them up.
    auto* opacity = new QGraphicsOpacityEffect(m_send);
    opacity->setOpacity(1.0);
    m_send->setGraphicsEffect(opacity);
    const int rows = prankModel()->rowCount();
    if (rows == 0) {
        for (QPushButton* button : { m_modify, m_up, m_down, m_delete, m_send, m_recommend }) {
            button->setEnabled(false);
        }
        // The send button's sheet has no rule for the disabled state, so the fading is what shows
        // it.
        auto* faded = new QGraphicsOpacityEffect(m_send);
        faded->setOpacity(0.6);
        m_send->setGraphicsEffect(faded);
        return;
    }
    m_empty->hide();
    const int row = currentRow();
    if (row >= 0) {
        // Two separate tests, because a single row is both first and last and must lose both move
        // buttons.
        if (row == 0) {
            m_up->setEnabled(false);
        }
        if (row == rows - 1) {
            m_down->setEnabled(false);
        }
    } else {
        // Send is left out on purpose: it concerns the menu as a whole and needs no current row.
        for (QPushButton* button : { m_modify, m_up, m_down, m_delete, m_recommend }) {
            button->setEnabled(false);
        }
    }
    if (m_editLocked) {
        for (QPushButton* button : { m_modify, m_up, m_down, m_delete }) {
            button->setEnabled(false);
        }
    }
}

void rNewPrank::onSelectionChanged()
{
    refreshButtons();
    const NewPrankInfo item = prankModel()->getPrankItemAt(currentRow());
    if (!item.id.isEmpty()) {
        // A recommend value of 1 means recommended, and the caption then offers to cancel it;
        // other values count as not recommended. A record without an id leaves the caption as it
        // was.
        m_recommend->setText(item.recommend == 1 ? QStringLiteral("取消推荐") : QStringLiteral("推荐"));
    }
}

// Moves the current item by swapping it with a neighbour: offset -1 is up, 1 is down. The swap is
// only requested from the manager; the model is not reordered here.
void rNewPrank::moveItem(int offset, const QString& edgeText)
{
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    rNewPrankModel* model = prankModel();
    const int target = row + offset;
    // With three items, row 2 and offset 1 give target 3, which is past the end, so the edge text
    // is shown. The buttons are normally disabled at the edges, and this check also covers a state
    // that changed since.
    if (target < 0 || target >= model->itemCount()) {
        m_toast->showText(edgeText);
        return;
    }
    const NewPrankInfo moved = model->getPrankItemAt(row);
    const NewPrankInfo other = model->getPrankItemAt(target);
    if (!moved.id.isEmpty() && !other.id.isEmpty()) {
        RLiveMgr::getInstance()->changePrankOrder(moved, other);
    }
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void rNewPrank::onUpClicked()
{
    moveItem(-1, QStringLiteral("已经是最上面啦"));
}

void rNewPrank::onDownClicked()
{
    moveItem(1, QStringLiteral("已经是最底部啦"));
}

// Prepares the dialog but does not open it; the caller follows with openForAdd() or openForEdit().
// Resetting the holder drops the previous dialog, so there is one at a time.
void rNewPrank::openItemDialog()
{
    m_mask->show();
    m_mask->raise();
    m_itemDialog.reset(new rNewPrankItem(this));
    // Each dialog is a new object, so it needs its own connection to take the mask away however it
    // is finished.
    connect(m_itemDialog.data(), &QDialog::finished, m_mask, &QWidget::hide);
    // Puts the dialog's centre on the window's centre. For a window at (100, 100) with centre
    // (282, 287) and a 300 x 200 dialog with centre (149, 99), the position is (233, 288).
    m_itemDialog->move(mapToGlobal(rect().center()) - m_itemDialog->rect().center());
}

void rNewPrank::onAddClicked()
{
    const int row = currentRow();
    // Taken from the current row before the dialog opens; it is empty when no row is current.
    const QString insertToId = prankModel()->getPrankItemAt(row).id;
    openItemDialog();
    m_itemDialog->openForAdd(insertToId);
    if (row >= 0) {
        m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
    } else {
        // Without a current row the view goes to the end of the list instead of centring on a row.
        m_list->scrollToBottom();
    }
}

void rNewPrank::onModifyClicked()
{
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    const NewPrankInfo item = prankModel()->getPrankItemAt(row);
    if (!item.id.isEmpty()) {
        openItemDialog();
        m_itemDialog->openForEdit(item.id);
    }
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void rNewPrank::onDeleteClicked()
{
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    const NewPrankInfo item = prankModel()->getPrankItemAt(row);
    if (!item.id.isEmpty()) {
        // Hands the whole record to the manager and leaves the row in place here; the buttons are
        // refreshed when the model reports ItemChanged.
        RLiveMgr::getInstance()->deletePrank(item);
    }
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void rNewPrank::recommendItem()
{
    const NewPrankInfo item = prankModel()->getPrankItemAt(currentRow());
    if (item.id.isEmpty()) {
        return;
    }
    // The command toggles the state: 1 recommends and 2 cancels. An item whose stored value is 1
    // therefore sends 2, and one with another value sends 1.
    const int recommendType = prankModel()->getRecommend(item.id) == 1 ? 2 : 1;
    qInfo() << "rNewPrank::recommendItem"
            << "PrankCmd_recommendPrank: " << item.id << recommendType;
    // The reply may arrive after the window is gone, so the callback holds a guarded pointer and
    // checks it first. Id and type are captured by value, so the model update applies to the item
    // that was clicked even if another row is current by then.
    QPointer<rNewPrank> self(this);
    const QString id = item.id;
    PrankCmd_recommendPrank(id, recommendType).then([self, id, recommendType](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        // Model and caption change only once the server has accepted, so a refusal needs nothing
        // undone.
        if (response.state == 1) {
            self->m_recommend->setText(recommendType == 1 ? QStringLiteral("取消推荐") : QStringLiteral("推荐"));
            prankModel()->setRecommend(id, recommendType);
            self->m_list->viewport()->update();
            return;
        }
        qInfo() << "PrankCmd_recommendPrank request return code : " << response.state << response.text;
        // A refusal is passed on as the server's own text through the manager's popup signal, not
        // through this window's toast.
        emit RLiveMgr::getInstance()->sigPopupNotify(response.text);
    });
}
