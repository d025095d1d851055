// The anchor's two balances, beans and diamonds, with thousands separators,
// and a recharge button. The balances are read from the user-information
// cache whenever it reports a change and whenever the bar is shown.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class rInfoBar : public QWidget
{
    Q_OBJECT
public:
    explicit rInfoBar(QWidget* parent = nullptr);
    ~rInfoBar() override;

    // 1234567 -> "1,234,567".
    static QString groupThousands(qlonglong value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshDiamonds();
    void refreshBeans();

    QLabel* m_bean = nullptr;
    QLabel* m_diamond = nullptr;
};
