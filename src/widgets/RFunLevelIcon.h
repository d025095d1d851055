// The wealth-level badge: the level image overlapping a tier-coloured capsule
// with the level name; it can shrink to the bare 20 x 20 image.
#pragma once

#include "widgets/RLevelIconBase.h"

class QLabel;

class RFunLevelIcon : public RLevelIconBase
{
    Q_OBJECT
public:
    explicit RFunLevelIcon(QWidget* parent = nullptr);
    ~RFunLevelIcon() override;

    void setLevel(int level);
    void setSmallMode();
    QString getLevelName() const;

    // The level name; with the next step, followed by the logged-in user's
    // wealth points to the next band (whatever level is asked for).
    static QString toolTipText(int levelId, bool withNextStep);

private:
    QWidget* m_container = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_picture = nullptr;
    QString m_levelName;
};
