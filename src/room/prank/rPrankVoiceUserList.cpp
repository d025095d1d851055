/*
 * Shows the users of a running voice prank in a small floating panel with a countdown. The first
 * user added after a clear fills the header, and later ones become rows of a list that folds out
 * below it. Folding works through the panel's fixed height alone. Two timers share the end time:
 * the second tick refreshes the text, while a single-shot timer decides the end, emits the signal
 * and hides the panel. Call clearUsers() before filling in a new group, or its first user becomes
 * a row.
 */
#include "room/prank/rPrankVoiceUserList.h"
#include "widgets/WindowPolicy.h"

#include "room/prank/PrankClock.h"
#include "widgets/RImageLabel.h"
#include "widgets/SkinStyle.h"
#include "widgets/rWidgetMover.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const int kCollapsedHeight = 43;
const int kRowHeight = 25;
const int kVisibleRows = 6;

} // namespace

rPrankVoiceUserItem::rPrankVoiceUserItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rPrankVoiceUserItem"));
    resize(92, kRowHeight);
    setFixedHeight(kRowHeight);
    m_head = new RImageLabel(this);
    m_head->setGeometry(13, 3, 19, 19);
    m_head->setStyleSheet(QStringLiteral("border:1px solid rgba(255, 255, 255, 0.31);border-radius:9px;"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setGeometry(42, 6, 30, 13);
    m_text->setStyleSheet(QStringLiteral("font-size:11px;font-family:Microsoft YaHei;color:white;"));
}

rPrankVoiceUserItem::~rPrankVoiceUserItem() = default;

void rPrankVoiceUserItem::setText(const QString& text)
{
    m_text->setText(text);
}

void rPrankVoiceUserItem::loadHead(const QString& headUrl, const QString& userId)
{
    m_head->loadImage(headUrl, userId);
}

rPrankVoiceUserList::rPrankVoiceUserList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rPrankVoiceUserList"));
    setWindowTitle(QStringLiteral("Form"));
    resize(113, 306);
    setFixedWidth(113);

    ui.widget_bg = new QWidget(this);
    ui.widget_bg->setObjectName(QStringLiteral("widget_bg"));
    ui.widget_bg->setGeometry(0, 0, 113, kCollapsedHeight);
    ui.widget_bg->setStyleSheet(QStringLiteral("#widget_bg{image: url(:/Prank/Prank/prankVoiceWiget.png);}"));
    ui.label_countDown = new QLabel(QStringLiteral("00:00"), ui.widget_bg);
    ui.label_countDown->setObjectName(QStringLiteral("label_countDown"));
    ui.label_countDown->setGeometry(43, 18, 37, 14);
    ui.label_countDown->setStyleSheet(QStringLiteral("font-family:Microsoft YaHei;font-size:10px;color:white;"));
    ui.pushButton_expand = new QPushButton(ui.widget_bg);
    ui.pushButton_expand->setObjectName(QStringLiteral("pushButton_expand"));
    ui.pushButton_expand->setGeometry(89, 19, 12, 12);
    ui.pushButton_expand->setCursor(Qt::PointingHandCursor);
    ui.pushButton_expand->setStyleSheet(QStringLiteral("border:none;image:url(:/Prank/Prank/expand.png);"));
    ui.label_headIcon = new QLabel(ui.widget_bg);
    ui.label_headIcon->setObjectName(QStringLiteral("label_headIcon"));
    ui.label_headIcon->setGeometry(4, 10, 28, 28);
    ui.label_headIcon->setStyleSheet(QStringLiteral("background:white;\nborder-radius:14px;"));

    ui.widget_listBg = new QWidget(this);
    ui.widget_listBg->setObjectName(QStringLiteral("widget_listBg"));
    ui.widget_listBg->setGeometry(10, 50, 92, 255);
    ui.widget_listBg->setAttribute(Qt::WA_StyledBackground);
    ui.widget_listBg->setStyleSheet(
        QStringLiteral("#widget_listBg{background:qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                       " stop:0 rgba(92, 93, 231,0.9), stop:1 rgba(95, 87, 237, 0.9));border-radius:8px;"
                       "border:1px solid rgba(255, 216, 138,0.9);}"));
    // The layout gives the fold control its fixed 27 pixels at the bottom and the scroll area
    // whatever height fitHeight() leaves above it.
    auto* listLayout = new QVBoxLayout(ui.widget_listBg);
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    ui.scrollArea = new QScrollArea(ui.widget_listBg);
    ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui.scrollArea->setFrameShape(QFrame::NoFrame);
    ui.scrollArea->setStyleSheet(QStringLiteral("background:transparent;"));
    ui.scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    contents->resize(92, 228);
    ui.verticalLayout_list = new QVBoxLayout(contents);
    ui.verticalLayout_list->setObjectName(QStringLiteral("verticalLayout_list"));
    ui.verticalLayout_list->setSpacing(0);
    ui.verticalLayout_list->setContentsMargins(0, 6, 0, 0);
    // The stretch takes the spare height, so a few rows stay together at the top; addUser()
    // inserts at index 0 and thus keeps it last.
    ui.verticalLayout_list->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Handed over with its layout already in place, as a scroll area needs in order to size its
    // contents properly.
    ui.scrollArea->setWidget(contents);
    listLayout->addWidget(ui.scrollArea);
    ui.checkBox_contract = new QCheckBox(QStringLiteral("收起"), ui.widget_listBg);
    ui.checkBox_contract->setObjectName(QStringLiteral("checkBox_contract"));
    ui.checkBox_contract->setFixedHeight(27);
    ui.checkBox_contract->setLayoutDirection(Qt::RightToLeft);
    ui.checkBox_contract->setCursor(Qt::PointingHandCursor);
    ui.checkBox_contract->setStyleSheet(
        QStringLiteral("QCheckBox{background:rgba(55, 46, 117,0.4);padding-right:34px;spacing:3px;"
                       "font-family:Microsoft YaHei;font-size:10px;color:white;border-bottom-left-radius:8px;"
                       "border-bottom-right-radius:8px;}"
                       "QCheckBox::indicator{width:7px;height:7px;image:url(:/Prank/Prank/contract.png);}"));
    listLayout->addWidget(ui.checkBox_contract);

    peltra::shapeToWhatItDraws(this);
    connect(ui.pushButton_expand, &QPushButton::clicked, this, &rPrankVoiceUserList::sltPushButtonExpandClicked);
    connect(ui.checkBox_contract, &QCheckBox::clicked, this, &rPrankVoiceUserList::sltCheckBoxContractClicked);
    connect(&m_timer, &peltra::SecondTick::tick, this, &rPrankVoiceUserList::sltOnTimeout);
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &rPrankVoiceUserList::sltEndReached);
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &read);
    // If the skin sheet cannot be read, the scroll bar is given no sheet of its own.
    if (read) {
        ui.scrollArea->verticalScrollBar()->setStyleSheet(sheet);
    }
    // Created after label_headIcon with the same geometry, so the picture covers the white disc,
    // which remains visible while no image is loaded.
    m_headImage = new RImageLabel(ui.widget_bg);
    m_headImage->setObjectName(QStringLiteral("headImage"));
    m_headImage->setGeometry(4, 10, 28, 28);
    // The list starts at y 50, below these 43 pixels, so the panel opens folded without hiding the
    // list widget.
    setFixedHeight(kCollapsedHeight);
    setFocusPolicy(Qt::NoFocus);
    m_mover = QSharedPointer<rWidgetMover>::create(this);
    // Just the header strip drags the panel, folded or not, which leaves the list free for
    // scrolling and clicks.
    m_mover->setDragArea(QRect(0, 0, 113, kCollapsedHeight));
    m_mover->setFreeMove(false);
}

rPrankVoiceUserList::~rPrankVoiceUserList() = default;

// Calling it again restarts both timers with the new end time. The end is a point on the prank
// clock in milliseconds, not a duration.
void rPrankVoiceUserList::startCountdown(qint64 endTime)
{
    m_endTime = endTime;
    m_timer.start();
    const qint64 left = endTime - prankclock::nowMs();
    // An end time already past cancels a pending end and emits no timeout signal. Exactly 0 left
    // still goes on and fires from the event loop.
    if (left < 0) {
        m_endTimer.stop();
        return;
    }
    // The timer takes an int of milliseconds. The wait is limited to 24 hours, 86,400,000, which
    // fits, so the cast cannot overflow.
    m_endTimer.start(static_cast<int>(qMin<qint64>(left, 24LL * 3600 * 1000)));
}

// The tick is stopped first so that the text no longer changes. The users stay in the panel until
// clearUsers().
void rPrankVoiceUserList::sltEndReached()
{
    m_timer.stop();
    emit sigCountDownTimeout();
    hide();
}

void rPrankVoiceUserList::sltOnTimeout()
{
    ui.label_countDown->setText(prankclock::countdownText(m_endTime - prankclock::nowMs()));
}

// Ends the countdown early: both timers stop, so sigCountDownTimeout does not follow.
void rPrankVoiceUserList::stopCountdown()
{
    m_timer.stop();
    m_endTimer.stop();
    hide();
}

// Removes the rows and makes the next user the header's again. The header picture stays until that
// user arrives, and neither the height nor the folded state changes here.
void rPrankVoiceUserList::clearUsers()
{
    for (rPrankVoiceUserItem* item : qAsConst(m_items)) {
        ui.verticalLayout_list->removeWidget(item);
        delete item;
    }
    m_items.clear();
    m_firstUser = true;
}

void rPrankVoiceUserList::addUser(const QString& headUrl, const QString& userId)
{
    if (m_firstUser) {
        m_firstUser = false;
        // Drops the previous group's picture first, so it is not shown for the new user while the
        // image loads.
        m_headImage->clear();
        m_headImage->loadImage(headUrl, userId);
    } else {
        auto* item = new rPrankVoiceUserItem(this);
        item->setText(QStringLiteral("02:00"));
        item->loadHead(headUrl, userId);
        // The newest row goes on top, whereas m_items keeps the order of arrival; the two run in
        // opposite directions.
        ui.verticalLayout_list->insertWidget(0, item);
        m_items.append(item);
    }
    // With the header user alone there is nothing to unfold, so the panel shrinks to the header.
    // Rows added while folded change no height and appear at the next unfolding.
    if (m_items.isEmpty()) {
        setFixedHeight(kCollapsedHeight);
    } else if (m_expanded) {
        fitHeight();
    }
}

void rPrankVoiceUserList::fitHeight()
{
    // Three rows give k = 75, a panel of 160 and a list of 110; from six rows on, k stays at 150
    // and the rest scrolls. The 85 is the list's top at 50 plus the 35 the list needs besides its
    // rows, mainly the 27 of the fold control and the 6 of top margin. Change these together.
    const int k = kRowHeight * qMin(m_items.size(), kVisibleRows);
    setFixedHeight(85 + k);
    ui.widget_listBg->setFixedHeight(35 + k);
}

void rPrankVoiceUserList::sltPushButtonExpandClicked()
{
    if (m_items.isEmpty()) {
        return;
    }
    // Remembered so that users added later make the open panel grow.
    m_expanded = true;
    fitHeight();
}

// The check box serves as a plain button: its state flips with each click, but every click folds
// the panel.
void rPrankVoiceUserList::sltCheckBoxContractClicked(bool checked)
{
    Q_UNUSED(checked)
    m_expanded = false;
    setFixedHeight(kCollapsedHeight);
}
