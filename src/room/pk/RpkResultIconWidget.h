// One side's result badge over the PK picture: win, draw, lose, kill win or
// kill lose.
#pragma once

#include <QWidget>

class QLabel;

class RpkResultIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RpkResultIconWidget(QWidget* parent = nullptr);

    void setResultType(int type);
    int resultType() const { return m_type; }
    QString iconStyle() const;

private:
    QLabel* m_icon = nullptr;
    int m_type = -1;
};
