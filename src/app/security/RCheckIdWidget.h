// Lifts the chat restriction with the last four characters of the ID card, for
// a user who has completed real-name certification.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class RToast;

class RCheckIdWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RCheckIdWidget(QWidget* parent = nullptr);
    ~RCheckIdWidget() override;

    // Empties the box, raises the window and shows it.
    void showWindow();

signals:
    void sigBack();

private:
    void onBack();
    void onClose();
    void onCheck();

    struct Ui
    {
        QWidget* widget_bg = nullptr;
        QPushButton* pushButton_close = nullptr;
        QPushButton* pushButton_back = nullptr;
        QLabel* label_title = nullptr;
        QLabel* label_txt = nullptr;
        QLineEdit* lineEdit_code = nullptr;
        QPushButton* pushButton_check = nullptr;
    } ui;
    RToast* m_toast = nullptr;
    bool m_canClose = true;
};
