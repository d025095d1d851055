// Lifts the chat restriction with the payment dates of three past orders,
// picked in a calendar that opens beside the date box clicked.
#pragma once

#include <QWidget>

class QCalendarWidget;
class QDate;
class QLabel;
class QLineEdit;
class QPushButton;
class RToast;

class RCheckOrderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RCheckOrderWidget(QWidget* parent = nullptr);
    ~RCheckOrderWidget() override;

    // Hides the calendar on today's date, empties the three boxes, raises the
    // window and shows it.
    void showWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sigBack();

private:
    void onBack();
    void onClose();
    void onCheck();
    void onDateClicked(const QDate& date);
    void openCalendarFor(int index, int y);
    QList<QObject*> watchedObjects();

    struct Ui
    {
        QWidget* widget_bg = nullptr;
        QPushButton* pushButton_close = nullptr;
        QPushButton* pushButton_back = nullptr;
        QPushButton* pushButton_check = nullptr;
        QLineEdit* lineEdit_order1 = nullptr;
        QLabel* label_title = nullptr;
        QLabel* label_txt = nullptr;
        QLineEdit* lineEdit_order2 = nullptr;
        QLineEdit* lineEdit_order3 = nullptr;
        QCalendarWidget* calendarWidget = nullptr;
    } ui;
    int m_curIndex = 0;
    RToast* m_toast = nullptr;
    bool m_canClose = true;
};
