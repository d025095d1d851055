/*
 * Shows the results of an event as a carousel, one page per result, and closes itself after a
 * while. setEventData must be called once per result before startShow, which builds one round
 * button per result and starts two timers. The carousel timer turns the pages, and the other
 * counts seconds towards closing; a click on a round button jumps to its page, restarts the
 * carousel timer and sets the count back to zero. Pressing a page's logo opens its web page and
 * closes the window through a signal.
 */
#include "activity/rAnnualEvent.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/PlacedLabel.h"
#include "widgets/rSignalsMgr.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The two activity types that have artwork. Results of other types still show name and score, but
// get no frame, no title picture and no logo.
const QString kAnchorFinal = QStringLiteral("AC20_final_1");
const QString kGuildFinal = QStringLiteral("AC20_final_2");

// A button without any look of its own, laid over the background picture; only the hand cursor
// marks it.
QPushButton* clickArea(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    return button;
}

} // namespace

// ---------------------------------------------------------------- one page

rAnnualItem::rAnnualItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnnualEventItem"));
    setFixedSize(320, 300);
    m_logo = peltra::placedLabel(this, "label_logo", QRect(116, 106, 92, 100));
    m_logo->setCursor(Qt::PointingHandCursor);
    m_frame = peltra::placedLabel(this, "label_frame", QRect(72, 50, 180, 210));
    m_grade = peltra::placedLabel(this, "label_grade", QRect(0, 265, 320, 17));
    m_grade->setAlignment(Qt::AlignCenter);
    m_grade->setStyleSheet(QStringLiteral("font-size: 17px; font-family: 微软雅黑; color: rgb(255,208,135);"));
    // Wider than the 320px page by 20px on each side, so the picture is centred on it; what lies
    // outside the page is clipped.
    m_textImage = peltra::placedLabel(this, "label_textImage", QRect(-20, -19, 360, 80));
    m_textImage->setFixedSize(360, 80);
    m_name = peltra::placedLabel(this, "label_uname", QRect(100, 214, 124, 25));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("font-size: 17px; font-family: 微软雅黑; color: #ffd200;"));
    m_frame->raise();
    m_grade->raise();
    m_textImage->raise();
    m_name->raise();
    // Raised last because the frame's box (72 to 252 across, 50 to 260 down) covers the logo
    // completely, and presses would otherwise land on the frame.
    m_logo->raise();
    // QLabel has no clicked signal, so eventFilter picks up the press.
    m_logo->installEventFilter(this);
}

void rAnnualItem::setItemInfo(const AnnualItemInfo& info)
{
    // Stored first, since setHeadImage and eventFilter read the type and the address from it
    // later.
    m_info = info;
    const bool anchor = info.activityType == kAnchorFinal;
    if (anchor || info.activityType == kGuildFinal) {
        const QString kind = anchor ? QStringLiteral("fyzb") : QStringLiteral("fygh");
        m_name->move(100, anchor ? 222 : 214);
        m_logo->setGeometry(anchor ? QRect(111, 99, 103, 101) : QRect(116, 105, 93, 102));
        // Pictures are used for ranks 1 to 3 only; another rank keeps the name and logo positions
        // set above but gets no frame and no title picture.
        if (info.rank >= 1 && info.rank <= 3) {
            const QString picture = QStringLiteral("border-image: url(:/AnnualEvent/AnnualEvent/year_%1_%2%3.png);");
            // The first arg() call fills %1 and %2 and the second fills %3, so rank 1 of the first
            // type uses "year_fyzb_head1.png".
            m_frame->setStyleSheet(picture.arg(kind, QStringLiteral("head")).arg(info.rank));
            m_textImage->setStyleSheet(picture.arg(kind, QStringLiteral("text")).arg(info.rank));
        }
    }
    // The name is shown as plain text.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setText(QFontMetrics(m_name->font()).elidedText(info.nickName, Qt::ElideRight, 90));
    m_grade->setTextFormat(Qt::PlainText);
    m_grade->setText(QStringLiteral("成绩:%1").arg(QString::number(info.score) + info.unit));

    // The download can outlive the page, so the callback checks that the page still exists.
    QPointer<rAnnualItem> page(this);
    rUserImageInfoManager::getInstance()
        ->requestLoadActivityImage(info.id, info.avatar, true)
        .then([page](const QString& path) {
            if (page && !path.isEmpty()) {
                page->setHeadImage(path);
            }
        })
        .fail([] {});
}

void rAnnualItem::setHeadImage(const QString& path)
{
    const QPixmap source(path);
    // A file that is no readable picture, or that fails the size check, is ignored and the logo
    // stays as it was.
    if (source.isNull() || !rrUtility::checkImageSize(path, QSize(256, 256))) {
        return;
    }
    // The sizes follow the logo boxes that setItemInfo chose for the two types, so a change to one
    // belongs in the other as well.
    if (m_info.activityType == kAnchorFinal) {
        m_logo->setPixmap(rrUtility::generatePixmap(source, QSize(102, 102), 102));
    } else if (m_info.activityType == kGuildFinal) {
        m_logo->setPixmap(rrUtility::generatePixmap(source, QSize(93, 102), 0));
    }
}

bool rAnnualItem::eventFilter(QObject* watched, QEvent* event)
{
    // Tests only the kind of event, so a press of any mouse button opens the page.
    if (watched == m_logo && event->type() == QEvent::MouseButtonPress) {
        const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_info.h5Url;
        qInfo().noquote() << "load AnnualEvent rule:" << url;
        // The test covers the joined address, so it stops only when both the configured server and
        // the result's own part are empty.
        if (!url.isEmpty()) {
            emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
            emit rSignalsMgr::getInstance()->sigCloseAnnualEventWidget();
        }
        // The press ends here and does not travel on to the window, where it could start a drag.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the window

rAnnualEvent::rAnnualEvent(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rAnnualEvent"));
    setWindowTitle(QStringLiteral("活动结果"));
    setFixedSize(430, 520);
    // Dragged from anywhere that lets presses through, while the left button alone is held.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(this);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* image = new QWidget(this);
    image->setObjectName(QStringLiteral("widget_image"));
    image->setStyleSheet(
        QStringLiteral("#widget_image { border-image: url(:/AnnualEvent/AnnualEvent/year_fygh_bg.png); }"));
    // (Drawn also when polished while another sheet was being applied.)
    image->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(image);

    QPushButton* close = clickArea(image, "pushButton_close", QRect(383, 27, 37, 37));
    close->setFixedSize(37, 37);
    m_pages = new QStackedWidget(image);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(58, 120, 320, 300);
    m_pages->setFixedSize(320, 300);
    QPushButton* ok = clickArea(image, "pushButton_ok", QRect(155, 444, 125, 45));

    auto* row = new QWidget(image);
    row->setObjectName(QStringLiteral("widge_selectedButton"));
    // Starts at 410, 10px above the lower end of the pages (120 + 300 = 420). Being created after
    // them, the row lies on top in that strip.
    row->setGeometry(0, 410, 430, 30);
    row->setFixedSize(430, 30);
    row->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/AnnualEvent/AnnualEvent/unselect3.png); }"
                       "QPushButton:checked { border-image: url(:/AnnualEvent/AnnualEvent/select3.png); }"));
    auto* rowGrid = new QGridLayout(row);
    rowGrid->setObjectName(QStringLiteral("gridLayout_2"));
    rowGrid->setSpacing(0);
    rowGrid->setContentsMargins(0, 0, 0, 0);
    m_buttonRow = new QHBoxLayout();
    m_buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    rowGrid->addLayout(m_buttonRow, 0, 0);

    // Qt's default coarse timers may be off by about 5 percent; precise ones keep the page turns
    // and the counted seconds even.
    m_carouselTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_carouselTimer, &QTimer::timeout, this, &rAnnualEvent::sltCarouselTimerOut);
    connect(&m_closeTimer, &QTimer::timeout, this, &rAnnualEvent::sltCloseWidgetTimerOut);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigCloseAnnualEventWidget, this, &QWidget::close);
}

// Adds the result to m_results and its page to the stack together, so the round buttons built
// later match the pages in number.
void rAnnualEvent::setEventData(const AnnualItemInfo& info)
{
    m_results.append(info);
    m_lastItem = new rAnnualItem(nullptr);
    m_lastItem->setItemInfo(info);
    // The stack takes ownership of the page, which was created without a parent. An index past the
    // end appends, so ranks 1, 2 and 3 added in that order land at positions 0, 1 and 2; the pages
    // follow the ranks when results come in ascending order.
    m_pages->insertWidget(info.rank, m_lastItem);
}

// Call it after the results have been added, as the round buttons are counted from them. It starts
// the timers but does not call show() itself.
void rAnnualEvent::startShow()
{
    m_closeCount = 0;
    buildSwitchButtons();
    m_carouselTimer.start(m_carouselInterval);
    m_closeTimer.start(1000);
}

void rAnnualEvent::buildSwitchButtons()
{
    // A repeated show starts from a clean row: one button per result held.
    delete m_buttonGroup;
    // Deleting the group does not delete its buttons, so they are removed here.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // Deleted buttons drop out of the layout by themselves; this removes what remains, such as the
    // two stretches, which would otherwise pile up with each show.
    while (QLayoutItem* item = m_buttonRow->takeAt(0)) {
        delete item;
    }
    m_buttonGroup = new QButtonGroup(this);
    m_buttonRow->addStretch();
    for (int i = 0; i < m_results.size(); ++i) {
        auto* button = new QPushButton(m_buttonRow->parentWidget());
        button->setFixedSize(13, 13);
        button->setCheckable(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton { border-image: url(:/AnnualEvent/AnnualEvent/unselect3.png); }"
                           "QPushButton:checked { border-image: "
                           "url(:/AnnualEvent/AnnualEvent/select3.png); }"));
        // The id equals the page index, so idClicked can be used to choose the page directly.
        m_buttonGroup->addButton(button, i);
        m_buttons.append(button);
        m_buttonRow->addWidget(button);
    }
    m_buttonRow->addStretch();
    m_buttonRow->setSpacing(20);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    if (!m_buttons.isEmpty()) {
        m_buttons.first()->setChecked(true);
        m_currentIndex = 0;
        m_pages->setCurrentIndex(0);
    }
    // idClicked fires on a user's click but not on setChecked(), so the carousel can check buttons
    // without calling the slot. The former connection went away with the former group.
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &rAnnualEvent::sltSwitchButtonClicked);
}

void rAnnualEvent::sltSwitchButtonClicked(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
    }
    m_currentIndex = index;
    m_pages->setCurrentIndex(index);
    // Restarts the timer, so the chosen page stays for one full after-switch interval instead of
    // the rest of the current one.
    m_carouselTimer.stop();
    m_carouselInterval = kCarouselAfterSwitchMs;
    m_carouselTimer.start(kCarouselAfterSwitchMs);
    // A click counts as use of the window, so the countdown to closing begins again.
    m_closeCount = 0;
}

void rAnnualEvent::sltCarouselTimerOut()
{
    // The after-switch interval lasts for a single turn; its first timeout goes back to the
    // regular interval and still turns the page.
    if (m_carouselInterval == kCarouselAfterSwitchMs) {
        m_carouselTimer.stop();
        m_carouselInterval = kCarouselMs;
        m_carouselTimer.start(kCarouselMs);
    }
    int next = m_pages->currentIndex() + 1;
    // With three pages, index 2 gives 3 and wraps to 0. An empty stack has index -1, which gives
    // 0; there is then no button to check, and setting the page has no effect.
    if (next >= m_pages->count()) {
        next = 0;
    }
    if (next < m_buttons.size()) {
        m_buttons.at(next)->setChecked(true);
    }
    m_currentIndex = next;
    m_pages->setCurrentIndex(next);
}

void rAnnualEvent::sltCloseWidgetTimerOut()
{
    // Runs once a second, and the count starts at 0, so the window closes on tick number
    // kCloseAfterSeconds: with a value of 10, nine ticks raise the count to 9 and the tenth closes
    // it.
    if (m_closeCount == kCloseAfterSeconds - 1) {
        m_carouselTimer.stop();
        m_closeTimer.stop();
        m_closeCount = 0;
        close();
        return;
    }
    ++m_closeCount;
}
