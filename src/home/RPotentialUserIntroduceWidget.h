// The small window that explains the four potential-user tiers.
#pragma once

#include "home/RPotentialUserWindow.h"

class RPotentialUserIntroduceWidget : public RPotentialUserWindow
{
    Q_OBJECT

public:
    explicit RPotentialUserIntroduceWidget(QWidget* parent = nullptr);
    ~RPotentialUserIntroduceWidget() override;

private:
};
