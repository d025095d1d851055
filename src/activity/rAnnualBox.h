// The annual-gala box button: an animated 50 x 50 icon with a badge of the
// boxes waiting and a seconds countdown; a click opens or closes the box list.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QLabel;
class WidgetFlash;

class rAnnualBox : public QWidget
{
    Q_OBJECT
public:
    explicit rAnnualBox(QWidget* parent = nullptr);
    ~rAnnualBox() override;

    void setRainInfo(RProtoMsgPtr msg);
    void closeBox();

    int num() const { return m_num; }
    int countdown() const { return m_countdown; }
    QString rainId() const { return m_rainId; }

signals:
    void sigOpenAnnualBox(bool isOnePieceHorn);
    void sigHideAnnualBox();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void sltTimeOut();

private:
    void refreshBox();
    void updateCountdownText();
    void clearState();

    int m_num = 0;
    QString m_rainId;
    int m_countdown = 0;
    int m_type = 0;
    bool m_isOnePieceHorn = false;
    peltra::SecondTick m_timer;
    QLabel* m_labelNum = nullptr;
    QLabel* m_labelText = nullptr;
    WidgetFlash* m_flash = nullptr;
};
