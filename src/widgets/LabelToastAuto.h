// A toast whose width follows its text; closes itself after 2 s.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

class LabelToastAuto : public QWidget
{
    Q_OBJECT
public:
    explicit LabelToastAuto(QWidget* parent = nullptr);
    ~LabelToastAuto() override;

    void setMargin(int margin);
    void setLabelStyleSheet(const QString& styleSheet);
    void showText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QTimer m_closeTimer;
    int m_margin = 0;
};
