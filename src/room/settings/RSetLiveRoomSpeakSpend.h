// The private-chat minimum-spend dialog of the room settings panel: a whole
// number of diamonds a viewer must have spent before chatting privately with
// the anchor. The panel fills it before each showing.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

class RSetLiveRoomSpeakSpend : public QWidget
{
    Q_OBJECT
public:
    explicit RSetLiveRoomSpeakSpend(QWidget* parent = nullptr);
    ~RSetLiveRoomSpeakSpend() override;

    void setSpendNum(int spendNum);

private slots:
    void sltSave();

private:
    QLineEdit* m_spendNum = nullptr;
    QPushButton* m_save = nullptr;
};
