// A label that shows a text and closes itself after 2 s.
#pragma once

#include <QLabel>
#include <QTimer>

class LabelToast : public QLabel
{
    Q_OBJECT
public:
    explicit LabelToast(QWidget* parent = nullptr);
    ~LabelToast() override;

    void showText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer m_closeTimer;
};
