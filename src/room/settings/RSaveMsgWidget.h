// The question the channel settings window asks when it is closed with
// unsaved changes: "是" asks the owner to save (0), "否" and the close button
// to leave without saving (1). It saves nothing itself.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class RSaveMsgWidget : public QDialog
{
    Q_OBJECT
public:
    explicit RSaveMsgWidget(QWidget* parent = nullptr);
    ~RSaveMsgWidget() override;

signals:
    void sendMsgData(int num);
    void sigCloseSpMonLayer();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes like the close button, so the owner's mask always goes.
    void reject() override;

protected slots:
    void sltClose();
    void sltSave();

private:
    struct Ui
    {
        QLabel* label = nullptr;
        QLabel* label_name = nullptr;
        QPushButton* pushButton_close = nullptr;
        QLabel* label_item = nullptr;
        QLabel* label_2 = nullptr;
        QPushButton* pushButton_keep = nullptr;
        QPushButton* pushButton_save = nullptr;
    } ui;
};
