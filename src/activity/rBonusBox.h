// The room's red-packet box: the box animation of the skin in use, a badge
// with the number of waiting red packets and a seconds countdown. A click
// asks for the red packet to be opened.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QLabel;
class WidgetFlash;

class rBonusBox : public QWidget
{
    Q_OBJECT
public:
    explicit rBonusBox(QWidget* parent = nullptr);
    ~rBonusBox() override;

    void setBoxSkin(int skin);
    void setRedPacketInfo(RProtoMsgPtr message);
    void closeBox();

    int skin() const { return m_skin; }
    int num() const { return m_num; }
    QString redPacketId() const { return m_redPacketId; }

signals:
    void sigOpenBonusBox(QString id);

private slots:
    void sltTimeOut();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refreshBox();
    void playSkin(int skin);
    void applyConfiguredSkin();

    int m_num = 0;
    QString m_redPacketId;
    int m_endTime = 0;
    peltra::SecondTick m_timer;
    int m_skin = 0;
    QLabel* m_labelNum = nullptr;
    QLabel* m_labelText = nullptr;
    WidgetFlash* m_flash = nullptr;
};
