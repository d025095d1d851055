// One side's result tag over the PK picture: win, draw, lose, kill win or
// kill lose.
#pragma once

#include <QLabel>

class RpkResultIconWidget : public QLabel
{
    Q_OBJECT
public:
    explicit RpkResultIconWidget(QWidget* parent = nullptr);

    void setResultType(int type);
    int resultType() const { return m_type; }

private:
    int m_type = -1;
};
