// The platform-level badge: a level-band image next to a gradient capsule with
// the level number.
#pragma once

#include "widgets/RLevelIconBase.h"

class QLabel;

class RPlatformLevelIcon : public RLevelIconBase
{
    Q_OBJECT
public:
    explicit RPlatformLevelIcon(QWidget* parent = nullptr);
    ~RPlatformLevelIcon() override;

    void setLevel(int level);
    void setIconSize(int w, int h);

    // The capsule's style sheet and the band image of a level (clamped to 1..30).
    static QString capsuleStyleSheet(int level);
    static QString bandImagePath(int level);

private:
    QLabel* m_rect = nullptr;
    QLabel* m_pic = nullptr;
};
