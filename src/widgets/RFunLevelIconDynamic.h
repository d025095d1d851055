// The animated wealth-level badge of high levels: the level animation with a
// small number picture over it.
#pragma once

#include "widgets/RLevelIconBase.h"

class QLabel;
class WidgetFlash;

class RFunLevelIconDynamic : public RLevelIconBase
{
    Q_OBJECT
public:
    explicit RFunLevelIconDynamic(QWidget* parent = nullptr);
    ~RFunLevelIconDynamic() override;

    void setLevel(int level);
    void setSmallMode();
    QString getLevelName() const;

    WidgetFlash* flashWidget() const { return m_flash; }

private:
    QWidget* m_container = nullptr;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_number = nullptr;
    QString m_levelName;
};
