// A one-line item for one anchor: head image in its frame, name and an
// "进入房间" button. In history mode the whole line is the button and it
// announces the anchor as recently entered.
#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QWidget>

#include "service/images/E_LoadImageType.h"

class QLabel;
class QPushButton;
class QHBoxLayout;
class WidgetFlash;

// A recently entered anchor.
struct stRecoHistory
{
    QString anchorId;
    QString nickName;
    QString headUrl;
    QString headFramId;
    bool flag = false;
};
Q_DECLARE_METATYPE(stRecoHistory)

class RAnchorMicListItem : public QWidget
{
    Q_OBJECT
public:
    RAnchorMicListItem(QWidget* parent, bool historyMode);
    ~RAnchorMicListItem() override;

    // nameWidth < 0 shows the whole name; directEnter asks the live-room
    // window to enter instead of the confirmation path.
    void setAnchorInfo(const QString& anchorId, const QString& roomId, const QString& nickName, const QString& headUrl,
        const QString& headFramId, const QString& unionId, int nameWidth, bool directEnter);
    void setHistoryFlag();

    QString anchorId() const { return m_anchorId; }
    QString roomId() const { return m_roomId; }
    QString unionId() const { return m_unionId; }

signals:
    void sigSaveRecoHistory(stRecoHistory recoHistory);

public slots:
    void sltEnterRoomButton();
    void sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType);
    void sltUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_background = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_logoFrame = nullptr;
    WidgetFlash* m_flashFrame = nullptr;
    QLabel* m_name = nullptr;
    QPushButton* m_button = nullptr;
    QString m_anchorId;
    QString m_roomId;
    QString m_nickName;
    QString m_headUrl;
    QString m_headFramId;
    QString m_unionId;
    bool m_directEnter = false;
    bool m_historyMode = false;
    bool m_historyFlag = false;
    QSharedPointer<bool> m_gone; // set when the item is destroyed
};
