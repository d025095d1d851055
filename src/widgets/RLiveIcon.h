// A small pink anchor-level tag: a star image and a number.
#pragma once

#include <QWidget>

class QLabel;

class RLiveIcon : public QWidget
{
    Q_OBJECT
public:
    explicit RLiveIcon(QWidget* parent = nullptr);
    ~RLiveIcon() override;

    void setLevel(int level);

private:
    QLabel* m_level = nullptr;
};
