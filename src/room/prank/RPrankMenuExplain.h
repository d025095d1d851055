// The help window of the prank play: how pranks work, how to start, where the
// prank and rescue gifts are, and where an anchor's prank menu is found.
// The viewer prank menu owns one and shows it from its "玩法介绍" button.
#pragma once

#include <QWidget>

class RPrankMenuExplain : public QWidget
{
    Q_OBJECT
public:
    explicit RPrankMenuExplain(QWidget* parent = nullptr);
    ~RPrankMenuExplain() override;
};
