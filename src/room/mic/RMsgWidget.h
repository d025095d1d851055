// The channel settings window's question about the reception channel:
// "确定" answers 1 when it asked to cancel the reception channel, otherwise 0.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class RMsgWidget : public QDialog
{
    Q_OBJECT
public:
    explicit RMsgWidget(QWidget* parent = nullptr);
    ~RMsgWidget() override;

    void setMessage(const QString& text);
    QString message() const { return m_text; }

signals:
    void sendChannelData(int num);
    void sigCloseSpMonLayer();

protected:
    void closeEvent(QCloseEvent* event) override;

protected slots:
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
    QString m_text;
};
