/*
 * Shows the manager's user model in a list, with radio buttons choosing the period and a combo box
 * the order. Either choice ends in requestPotentialUserList(), which clears the model and asks the
 * manager for the first page; scrolling to the bottom asks for the next page from the current row
 * count. Each successful answer emits sigUpdateData, whose slot switches between the list page and
 * the empty notice. m_type and m_order carry the current choice between these paths. Answers
 * arrive through promises, so their callbacks hold the window by QPointer and do nothing once it
 * is gone.
 */
#include "home/RPotentialUserListWidget.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "home/PotentialUserHead.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModel.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

const QString kDescending = QStringLiteral("倒序");
const QString kAscending = QStringLiteral("正序");

// The radio indicator is sized to nothing so that the buttons look like tabs, and the checked
// radius of 18 px is half their 36 px height. Names after # must match those given in setupUi().
const char* const kListWindowStyle = R"(
QFrame#frame { background: rgba(13, 12, 26, 1); border-radius: 8px; }
QLabel#label { font-size: 16px; font-family: "微软雅黑"; color: white; padding-left: 20px;
    border-top-left-radius: 8px; border-top-right-radius: 8px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 rgba(97, 18, 255, 0.15), stop:1 rgba(230, 8, 234, 0.15)); }
QPushButton#pushButton_introduce { border-image: url(:/PotentialUser/ic_js.png); }
QPushButton#pushButton_introduce:hover { border-image: url(:/PotentialUser/ic_js2.png); }
QPushButton#pushButton_min { border-image: url(:/panel_min.png); }
QPushButton#pushButton_close { border-image: url(:/panel_close.png); }
QPushButton#pushButton_min:hover, QPushButton#pushButton_close:hover { background: rgba(255, 255, 255, 0.06); }
QRadioButton::indicator { width: 0px; height: 0px; }
QRadioButton { font-size: 14px; font-family: "微软雅黑"; color: white; }
QRadioButton:checked { color: rgba(255, 56, 199, 1); background: rgba(255, 56, 199, 0.2); border-radius: 18px; }
QComboBox#comboBox { font-size: 14px; font-family: "微软雅黑"; color: rgba(255, 255, 255, 0.8);
    background: transparent; border: none; }
QComboBox#comboBox::drop-down { border: none; width: 16px; }
QComboBox#comboBox::down-arrow { image: url(:/ic_gengduo.png); width: 16px; height: 16px; }
QComboBox#comboBox QAbstractItemView::item { height: 23px; color: rgba(193, 195, 201, 0.8);
    background: rgba(255, 255, 255, 0.1); }
QComboBox#comboBox QAbstractItemView::item:selected { color: rgba(14, 242, 209, 0.8); }
QListView#listView { background: rgba(13, 12, 26, 1); border: none; border-bottom-left-radius: 8px;
    border-bottom-right-radius: 8px; }
QLabel#label_noStyleText { font-size: 14px; font-family: "微软雅黑"; font-weight: 800;
    color: rgba(255, 255, 255, 0.5); }
QLabel#label_noStyleImage { border-image: url(:/PotentialUser/ic_qst_06.png); }
)";

// Set on the combo box itself, where it outranks the window's sheet for the same property: a
// selected entry is drawn in 62, 154, 255 and not in the window sheet's 14, 242, 209.
const char* const kComboStyleSheet = R"(
QComboBox QAbstractItemView { border-radius: 4px; padding-left: 12px; }
QComboBox QAbstractItemView::item:selected { color: rgba(62, 154, 255, 1); }
)";

} // namespace

RPotentialUserListWidget::RPotentialUserListWidget(QWidget* parent)
    : RPotentialUserWindow(parent)
{
    // The signals are connected only after this has filled the combo box, so adding its entries
    // requests nothing.
    setupUi();
    QFrame* frame = findChild<QFrame*>(QStringLiteral("frame"));
    decorate(frame);

    m_comboBox->hide();
    // Neither page shows until the first sigUpdateData tells which one fits.
    m_noStyle->hide();
    m_listPage->hide();

    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this, &QWidget::close);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_min")), &QPushButton::clicked, this,
        &QWidget::showMinimized);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_introduce")), &QPushButton::clicked, this,
        &RPotentialUserListWidget::sltOpenRPotentialUserIntroduceWidget);
    connect(m_today, &QRadioButton::toggled, this, &RPotentialUserListWidget::sltToggledTodayList);
    connect(m_threeDays, &QRadioButton::toggled, this, &RPotentialUserListWidget::sltToggledThreeDaysAgoList);
    connect(m_sevenDays, &QRadioButton::toggled, this, &RPotentialUserListWidget::sltToggledSevenDaysAgoList);
    connect(m_comboBox, &QComboBox::currentTextChanged, this, &RPotentialUserListWidget::sltComboBoxCurrentTextChanged);
    connect(m_listView->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &RPotentialUserListWidget::sltGetPotentialUserList);
    connect(this, &RPotentialUserListWidget::sigUpdateData, this, &RPotentialUserListWidget::sltUpdateData);

    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        m_listView->verticalScrollBar()->setStyleSheet(scrollBar);
    }
    auto* popup = new QListView(m_comboBox);
    popup->setCursor(Qt::PointingHandCursor);
    m_comboBox->setView(popup);
    // The flags belong to the popup window around the view, which can be reached through the view
    // only once setView() has put it there.
    if (QWidget* popupWindow = m_comboBox->view()->window()) {
        popupWindow->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(popupWindow);
    }
    m_listView->setModel(RLiveMgr::getInstance()->getPotentialUserModel());
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setItemDelegate(&m_delegate);
    repaintOnHeadDownloads(m_listView);
}

RPotentialUserListWidget::~RPotentialUserListWidget()
{
    // m_delegate dies with the members, before the QWidget base deletes the child view, so the
    // view must let go of it first.
    m_listView->setItemDelegate(nullptr);
}

void RPotentialUserListWidget::setupUi()
{
    setObjectName(QStringLiteral("RPotentialUserList"));
    setWindowTitle(QStringLiteral("潜力用户列表"));
    resize(477, 533);
    setMaximumWidth(481);
    setStyleSheet(QString::fromUtf8(kListWindowStyle));

    QFrame* frame = addFrame();
    frame->setMinimumSize(473, 525);

    place<QLabel>(frame, "label", QRect(0, 0, 473, 48))->setText(QStringLiteral("潜力用户列表展示"));
    auto* introduce = place<QPushButton>(frame, "pushButton_introduce", QRect(361, 15, 18, 20));
    auto* minimize = place<QPushButton>(frame, "pushButton_min", QRect(398, 12, 24, 24));
    auto* close = place<QPushButton>(frame, "pushButton_close", QRect(440, 12, 24, 24));
    place<QLabel>(frame, "label_button", QRect(20, 68, 433, 36));
    m_today = place<QRadioButton>(frame, "radioButton_today", QRect(20, 68, 144, 36));
    m_today->setText(QStringLiteral("      今日潜力用户"));
    m_threeDays = place<QRadioButton>(frame, "radioButton_threeDaysAgo", QRect(164, 68, 144, 36));
    m_threeDays->setText(QStringLiteral("     前三日潜力用户"));
    m_sevenDays = place<QRadioButton>(frame, "radioButton_sevenDaysAgo", QRect(308, 68, 144, 36));
    m_sevenDays->setText(QStringLiteral("     前七日潜力用户"));
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { introduce, minimize, close, m_today, m_threeDays, m_sevenDays }) {
        button->setCursor(Qt::PointingHandCursor);
    }

    auto* main = place<QWidget>(frame, "widget_main", QRect(0, 106, 473, 419));
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    m_listPage = new QWidget(main);
    m_listPage->setObjectName(QStringLiteral("widget_listView"));
    m_listPage->setFixedWidth(473);
    auto* listLayout = new QVBoxLayout(m_listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto* comboRow = new QWidget(m_listPage);
    comboRow->setObjectName(QStringLiteral("widget_ComboBox"));
    // The row keeps its 23 px height when sltUpdateData() hides the combo box for today's list, so
    // the list below doesn't move.
    comboRow->setFixedSize(473, 23);
    auto* comboLayout = new QHBoxLayout(comboRow);
    comboLayout->setContentsMargins(0, 0, 0, 0);
    comboLayout->setSpacing(0);
    comboLayout->addStretch();
    m_comboBox = new QComboBox(comboRow);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setFixedSize(60, 23);
    m_comboBox->setCursor(Qt::PointingHandCursor);
    // choosePeriod() relies on the descending entry being at index 0.
    m_comboBox->addItems({ kDescending, kAscending });
    m_comboBox->setStyleSheet(QString::fromUtf8(kComboStyleSheet));
    comboLayout->addWidget(m_comboBox);
    comboLayout->addSpacing(25);
    listLayout->addWidget(comboRow);
    m_listView = new QListView(m_listPage);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->viewport()->setCursor(Qt::PointingHandCursor);
    listLayout->addWidget(m_listView);
    mainLayout->addWidget(m_listPage);

    m_noStyle = new QWidget(main);
    m_noStyle->setObjectName(QStringLiteral("widget_noStyle"));
    m_noStyle->setFixedWidth(473);
    auto* emptyLayout = new QVBoxLayout(m_noStyle);
    emptyLayout->addStretch();
    auto* image = new QLabel(m_noStyle);
    image->setObjectName(QStringLiteral("label_noStyleImage"));
    image->setFixedSize(160, 117);
    emptyLayout->addWidget(image, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("暂时还没有萌新上榜，请期待~"), m_noStyle);
    text->setObjectName(QStringLiteral("label_noStyleText"));
    text->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(text, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    mainLayout->addWidget(m_noStyle);
}

// setChecked() on a button that is already checked emits no toggled signal, so that case goes to
// choosePeriod() directly; otherwise the signal leads there through sltToggledTodayList().
void RPotentialUserListWidget::selectToday()
{
    if (m_today->isChecked()) {
        choosePeriod(1);
    } else {
        m_today->setChecked(true);
    }
}

// The type has to match m_type and the order the combo box's entry: this method stores only the
// order, and later pages are asked for with m_type.
void RPotentialUserListWidget::requestPotentialUserList(int type, bool order)
{
    RPotentialUserModel* model = RLiveMgr::getInstance()->getPotentialUserModel();
    model->clearPotentialUsers();
    // Done after the model is cleared, because a changed value calls sltGetPotentialUserList(),
    // which gives up when no rows are loaded.
    m_listView->verticalScrollBar()->setValue(0);
    m_order = order;
    QPointer<RPotentialUserListWidget> self(this);
    RLiveMgr::getInstance()
        ->getPotentialUserList(type, model->rowCount(), order, false)
        .then([self] {
            if (self) {
                emit self->sigUpdateData();
            }
        })
        .fail([] {
            // The live manager has logged the failure; the window keeps what it shows.
        });
}

void RPotentialUserListWidget::sltOpenRPotentialUserIntroduceWidget()
{
    // Centres the introduction over this window: with x() at 100 and widths of 477 and 401, the
    // left edge lands at 100 + 76 / 2 = 138. The same member window is moved anew on every
    // opening.
    m_introduce.move(x() + (width() - m_introduce.width()) / 2, y() + (height() - m_introduce.height()) / 2);
    peltra::present(&m_introduce);
}

// Switching periods toggles two buttons, the old one off and the new one on; only the latter may
// load, or one click would ask twice.
void RPotentialUserListWidget::togglePeriod(int type, bool checked)
{
    if (checked) {
        choosePeriod(type);
    }
}

// Sends one request whichever order was active. With m_order false the combo box is already at
// index 0, so the request is made here and setCurrentIndex() emits nothing. From the last seven
// days in ascending order, a click on today sets m_type to 1, skips the direct request, and the
// index change from 1 to 0 requests type 1 descending. This holds only while m_order agrees with
// the combo box.
void RPotentialUserListWidget::choosePeriod(int type)
{
    // Stored first, since the combo box's slot reads it during setCurrentIndex().
    m_type = type;
    if (!m_order) {
        requestPotentialUserList(type, false);
    }
    // With the order "正序" this change of text reloads the list in "倒序".
    m_comboBox->setCurrentIndex(0);
}

void RPotentialUserListWidget::sltToggledTodayList(bool checked)
{
    togglePeriod(1, checked);
}

void RPotentialUserListWidget::sltToggledThreeDaysAgoList(bool checked)
{
    togglePeriod(2, checked);
}

void RPotentialUserListWidget::sltToggledSevenDaysAgoList(bool checked)
{
    togglePeriod(3, checked);
}

void RPotentialUserListWidget::sltComboBoxCurrentTextChanged(QString)
{
    const QString text = m_comboBox->currentText();
    if (text == kDescending) {
        requestPotentialUserList(m_type, false);
    } else if (text == kAscending) {
        requestPotentialUserList(m_type, true);
    }
}

// Asks for the next page when the scroll bar reaches its end. With a range of 0 to 500 and 20 rows
// loaded, a value of 499 does nothing, while 500 passes 20 as the count already held. The period
// and order must be those of the loaded rows, hence m_type and m_order.
void RPotentialUserListWidget::sltGetPotentialUserList(int value)
{
    // A list that has nothing to scroll (the range of an empty or freshly
    // reset list is 0 to 0) asks for no next page: its first page is on the way.
    const QScrollBar* bar = m_listView->verticalScrollBar();
    const int loaded = RLiveMgr::getInstance()->getPotentialUserModel()->rowCount();
    if (value != bar->maximum() || bar->maximum() <= 0 || loaded == 0 || m_loading) {
        return;
    }
    // Further scroll signals at the end would request the same page again while this one is on its
    // way.
    m_loading = true;
    QPointer<RPotentialUserListWidget> self(this);
    RLiveMgr::getInstance()
        ->getPotentialUserList(m_type, loaded, m_order, true)
        .then([self, loaded] {
            qInfo().noquote() << QStringLiteral("正在拉取潜力用户列表...") << loaded;
            if (self) {
                emit self->sigUpdateData();
            }
        })
        .finally([self] {
            // Runs after success and failure alike, so a failed page can be tried again by
            // scrolling.
            if (self) {
                self->m_loading = false;
            }
        })
        .fail([] {});
}

// Decides by the model's row count alone, so it serves a first page and a later one. Type 1 hides
// the combo box, which leaves today's list without a choice of order.
void RPotentialUserListWidget::sltUpdateData()
{
    if (RLiveMgr::getInstance()->getPotentialUserModel()->rowCount() > 0) {
        m_noStyle->hide();
        m_listPage->show();
        m_comboBox->setVisible(m_type != 1);
        m_listView->viewport()->update();
    } else {
        m_noStyle->show();
        m_listPage->hide();
    }
}
