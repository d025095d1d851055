// The PK level window: the live anchor's tier and six PK figures on its first
// tab, the fights running on the platform right now on its second. A
// frameless top-level window, dragged by its title band; closing hides it.
#pragma once

#include "records/PKLevelInfo.h"
#include "room/pk/stFightRoomInfo.h"
#include "service/images/E_LoadImageType.h"

#include <QPoint>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class RPkLevel;
class RPkListItem;

class RPkLevelInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RPkLevelInfoWidget(QWidget* parent = nullptr);
    ~RPkLevelInfoWidget() override;

    // Asks the server for the live anchor's figures; they come back through
    // the live manager's sigChangePkLevelInfo.
    static void requestAnchorFightInfo();
    // Fetches the running fights, unless a fetch of any window is under way.
    void requestPkingList();

    QString anchorId() const { return m_anchorId; }
    const QVector<RPkListItem*>& rows() const { return m_rows; }

signals:
    void sigClearPking();
    void sigSetPking(QVector<stFightRoomInfo> vecPking);

public slots:
    void sltToggledLevel(bool checked);
    void sltToggledPking(bool checked);
    void sltOpenPkH5View();
    void sltChangePkLevelInfo(PKLevelInfo info);
    void sltSetUserLogo(QString userId, QString logoPath, E_LoadImageType pType);
    void sltSetUserBaseData(QString userId);
    void sltClearPking();
    void sltSetPking(QVector<stFightRoomInfo> vecPking);
    void sltClosePkLevelInfoWidget();

private:
    void buildForm();

    QWidget* m_background = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_rule = nullptr;
    QRadioButton* m_levelTab = nullptr;
    QRadioButton* m_pkingTab = nullptr;
    QLabel* m_levelLine = nullptr;
    QLabel* m_pkingLine = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageLevel = nullptr;
    QWidget* m_pagePking = nullptr;
    QLabel* m_userLogo = nullptr;
    QLabel* m_userName = nullptr;
    RPkLevel* m_pkLevel = nullptr;
    QLabel* m_rank = nullptr;
    QLabel* m_data[6] = {};
    QLabel* m_text[6] = {};
    QScrollArea* m_scroll = nullptr;
    QWidget* m_scrollContents = nullptr;
    QWidget* m_noFind = nullptr;

    QString m_anchorId;
    QVector<RPkListItem*> m_rows;
};
