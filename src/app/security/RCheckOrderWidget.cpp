/*
 * Collects three dates in text boxes and sends them together as one unlock request. The
 * constructor builds the form through RUnlockFrame and installs this object as event filter on the
 * boxes, the check button, the labels and itself. A mouse release on a box makes openCalendarFor
 * place the one shared calendar and record that box in m_curIndex, which onDateClicked reads to
 * know where the date goes. onCheck hands the button, the toast and m_canClose to
 * RUnlockFrame::runCheck; while that flag is false, onBack and onClose do nothing.
 */
#include "app/security/RCheckOrderWidget.h"

#include "app/security/RSecurityTimes.h"
#include "app/security/RUnlockFrame.h"
#include "service/requests/UserCmd.h"
#include "widgets/RToast.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>

namespace {
const QString kFailText = QStringLiteral("核实失败，请重新操作");

const char* const kCalendarSheet
    = "QCalendarWidget QTableView{alternate-background-color:rgba(255, 255, 255, 1);color: black;}\n"
      "QCalendarWidget QWidget#qt_calendar_navigationbar{background-color: rgba(255, 255, 255, 1);}\n"
      "QToolButton#qt_calendar_monthbutton{color: black;}\n"
      "QToolButton#qt_calendar_yearbutton{color: black;}\n"
      "QCalendarWidget QAbstractItemView:!enabled{color: rgb(168, 168, 168);}\n"
      "QCalendarWidget QToolButton#qt_calendar_prevmonth{background-color: transparent;width: 16px;height: 16px;"
      "icon-size: 16px, 16px;qproperty-icon: url(:/Chat/chat/ic_left.png);}\n"
      "QCalendarWidget QToolButton#qt_calendar_nextmonth{background-color: transparent;width: 16px;height: 16px;"
      "icon-size: 16px, 16px;qproperty-icon: url(:/Chat/chat/ic_right.png);}";
} // namespace

RCheckOrderWidget::RCheckOrderWidget(QWidget* parent)
    : QWidget(parent)
{
    // A local helper: the widgets it makes belong to this window, so the pointers copied into ui
    // stay good after the frame object itself goes out of scope.
    RUnlockFrame frame(
        this, QStringLiteral("RCheckOrderWidget"), QStringLiteral("历史订单认证"), 318, 375, QRect(99, 20, 120, 28));
    ui.widget_bg = frame.bg;
    ui.pushButton_close = frame.close;
    ui.pushButton_back = frame.back;
    ui.label_title = frame.title;
    ui.pushButton_check = frame.addButton("pushButton_check", QRect(35, 303, 248, 36), QStringLiteral("开始验证"));
    ui.lineEdit_order1
        = frame.addLineEdit("lineEdit_order1", QRect(35, 135, 248, 36), QStringLiteral("历史订单1的记录"));
    ui.label_title->raise(); // the title comes after the first box in the form
    ui.label_txt = frame.addRichLabel("label_txt", QRect(20, 72, 278, 39),
        QStringLiteral("系统将根据你的历史订单信息进行账号核实，请输入"), QStringLiteral("三笔历史订单付款日期"),
        QString());
    ui.lineEdit_order2
        = frame.addLineEdit("lineEdit_order2", QRect(35, 191, 248, 36), QStringLiteral("历史订单2的记录"));
    ui.lineEdit_order3
        = frame.addLineEdit("lineEdit_order3", QRect(35, 247, 248, 36), QStringLiteral("历史订单3的记录"));
    // Made after the three boxes, because later siblings stack higher and the open calendar has to
    // cover the boxes it overlaps.
    ui.calendarWidget = new QCalendarWidget(ui.widget_bg);
    ui.calendarWidget->setObjectName(QStringLiteral("calendarWidget"));
    ui.calendarWidget->setGeometry(35, 171, 248, 201);
    ui.calendarWidget->setGridVisible(false);
    ui.calendarWidget->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    ui.calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ui.calendarWidget->setNavigationBarVisible(true);
    ui.calendarWidget->setDateEditEnabled(true);
    ui.calendarWidget->setStyleSheet(QLatin1String(kCalendarSheet));
    setStyleSheet(RUnlockFrame::styleSheet(QStringLiteral("#lineEdit_order1, #lineEdit_order2, #lineEdit_order3"),
        QString(), QStringLiteral("white"), false));

    connect(ui.pushButton_back, &QPushButton::clicked, this, &RCheckOrderWidget::onBack);
    connect(ui.pushButton_close, &QPushButton::clicked, this, &RCheckOrderWidget::onClose);
    connect(ui.pushButton_check, &QPushButton::clicked, this, &RCheckOrderWidget::onCheck);

    for (QObject* watched : watchedObjects()) {
        watched->installEventFilter(this);
    }

    const QDate today = QDate::currentDate();
    // Limits the choice to the last three years, today included; later days cannot be clicked.
    ui.calendarWidget->setDateRange(today.addYears(-3), today);
    connect(ui.calendarWidget, &QCalendarWidget::clicked, this, &RCheckOrderWidget::onDateClicked);

    m_toast = frame.makeToast();

    // QCalendarWidget paints weekends red by default; this gives them the black of the other days.
    QTextCharFormat weekend;
    weekend.setForeground(QBrush(Qt::black, Qt::SolidPattern));
    ui.calendarWidget->setWeekdayTextFormat(Qt::Saturday, weekend);
    ui.calendarWidget->setWeekdayTextFormat(Qt::Sunday, weekend);
}

RCheckOrderWidget::~RCheckOrderWidget()
{
    // The children go after this body: they must not reach the filter then.
    for (QObject* watched : watchedObjects()) {
        watched->removeEventFilter(this);
    }
}

// The objects whose events pass through eventFilter. The constructor and the destructor both walk
// this list, so an object added here is installed and removed alike. The calendar is left out,
// since a release on a watched object that is not a date box closes it.
QList<QObject*> RCheckOrderWidget::watchedObjects()
{
    return { ui.lineEdit_order1, ui.lineEdit_order2, ui.lineEdit_order3, ui.pushButton_check, ui.label_title,
        ui.label_txt, this };
}

void RCheckOrderWidget::showWindow()
{
    // m_curIndex keeps its old value. That does no harm as long as the calendar is hidden here: a
    // click on the same box then toggles it from hidden to shown.
    ui.calendarWidget->hide();
    ui.calendarWidget->setSelectedDate(QDate::currentDate());
    ui.lineEdit_order1->clear();
    ui.lineEdit_order2->clear();
    ui.lineEdit_order3->clear();
    raise();
    show();
}

// A second click on the same box toggles the calendar, while a click on another box moves it there
// and leaves it open. The starting index 0 works for a first click on box 1, because the calendar
// is hidden then and the toggle shows it.
void RCheckOrderWidget::openCalendarFor(int index, int y)
{
    ui.calendarWidget->move(35, y);
    if (m_curIndex == index) {
        ui.calendarWidget->setVisible(!ui.calendarWidget->isVisible());
    } else {
        ui.calendarWidget->show();
        m_curIndex = index;
    }
}

bool RCheckOrderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.lineEdit_order1) {
            // Directly below the box: 135 + 36 = 171, and 171 + 201 = 372 still fits the window
            // height of 375.
            openCalendarFor(0, ui.lineEdit_order1->y() + ui.lineEdit_order1->height());
        } else if (watched == ui.lineEdit_order2) {
            // Below box 2 the calendar would end at 191 + 36 + 201 = 428, past the window's 375,
            // so it goes to the top edge.
            openCalendarFor(1, 0);
        } else if (watched == ui.lineEdit_order3) {
            // Directly above the box: 247 - 201 = 46.
            openCalendarFor(2, ui.lineEdit_order3->y() - ui.calendarWidget->height());
        } else {
            ui.calendarWidget->hide();
        }
    }
    // A closed calendar always opens again on today's date.
    if (ui.calendarWidget && !ui.calendarWidget->isVisible()) {
        // isVisible() is also false when the calendar was left open in a window that is now
        // hidden. The explicit hide() keeps it from coming back together with the window.
        ui.calendarWidget->hide();
        const QDate today = QDate::currentDate();
        // This part runs for every watched event, not just for clicks, so the date is set only
        // when it differs.
        if (ui.calendarWidget->selectedDate() != today) {
            ui.calendarWidget->setSelectedDate(today);
        }
    }
    // The base class answers false, so boxes and buttons still handle the events seen here.
    return QObject::eventFilter(watched, event);
}

void RCheckOrderWidget::onDateClicked(const QDate& date)
{
    // The order must match the indexes that eventFilter passes to openCalendarFor: 0, 1 and 2. The
    // calendar stays open after the pick, so another day can replace the first, written like
    // 2024-03-05.
    QLineEdit* boxes[] = { ui.lineEdit_order1, ui.lineEdit_order2, ui.lineEdit_order3 };
    if (m_curIndex >= 0 && m_curIndex < 3) {
        boxes[m_curIndex]->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void RCheckOrderWidget::onBack()
{
    if (m_canClose) {
        // Closed first, so that this window is gone when the receiver of sigBack brings up its
        // own.
        close();
        emit sigBack();
    }
}

void RCheckOrderWidget::onClose()
{
    if (m_canClose) {
        close();
    }
}

void RCheckOrderWidget::onCheck()
{
    const QStringList dates = { ui.lineEdit_order1->text().trimmed(), ui.lineEdit_order2->text().trimmed(),
        ui.lineEdit_order3->text().trimmed() };
    // In Qt a null QString equals an empty one, so this finds a box that is empty or held nothing
    // but spaces before trimmed(). Only blankness is tested here.
    if (dates.contains(QString())) {
        m_toast->showToast(QStringLiteral("请输入正确的三笔历史订单付款日期"), RSecurityTimes::toastMs);
        return;
    }
    RUnlockFrame::runCheck(this, m_toast, ui.pushButton_check, &m_canClose,
        UserCmd_unlockChatSafeModeByOrderTime(dates),
        { QStringLiteral("核实成功"), kFailText, QStringLiteral("开始核实") });
}
