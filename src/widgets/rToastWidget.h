// A rounded dark bubble that fits its lines and closes itself after 2 s.
#pragma once

#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;

class rToastWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rToastWidget(QWidget* parent = nullptr);
    ~rToastWidget() override;

    void showToast(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitWidth();

    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QTimer m_closeTimer;
};
