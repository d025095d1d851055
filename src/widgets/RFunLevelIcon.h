// The wealth-level badge: the level image overlapping a tier-coloured capsule
// with the level name; it can shrink to the bare 20 x 20 image.
#pragma once

#include <QWidget>

class QLabel;

class RFunLevelIcon : public QWidget
{
    Q_OBJECT
public:
    explicit RFunLevelIcon(QWidget* parent = nullptr);
    ~RFunLevelIcon() override;

    void setLevel(int level);
    void setSmallMode();
    QString getLevelName() const;
    void setMouseHover(bool hover);

private:
    QWidget* m_background = nullptr;
    QWidget* m_container = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_picture = nullptr;
    QString m_levelName;
};
