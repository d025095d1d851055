// The viewer prank menu: the tiles of an anchor's prank menu with the popular
// and recommended items above them, one of which the viewer picks and buys by
// sending its gift to the anchor; the prank text then goes into the room
// chat. One window per opening, made by the live window.
#pragma once

#include "room/prank/NewPrankInfo.h"
#include "room/prank/PrankItemLook.h"
#include "room/prank/RPrankMenuExplain.h"

#include <QList>
#include <QObjectCleanupHandler>
#include <QWidget>

class FlowLayout;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class RGuardPromptFail;

// One tile of the menu.
class RNewPrankShowItem : public QWidget
{
    Q_OBJECT
public:
    explicit RNewPrankShowItem(QWidget* parent = nullptr);
    ~RNewPrankShowItem() override;

    void setPrankInfo(const NewPrankInfo& info, int index);
    bool isSelected() const { return m_form->isSelected(); }

signals:
    void sigOnePrankItemSelected(int index);

protected slots:
    void sltHasPrankItemSelected(int index);

private:
    QWidget* m_bg = nullptr;
    prankitem::ItemForm* m_form = nullptr;
    int m_index = -1;
};

class RNewPrankMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RNewPrankMenuWidget(QWidget* parent = nullptr);
    ~RNewPrankMenuWidget() override;

    // Shows the live manager's prank model as the menu of that anchor.
    void loadPrankItems(const QString& anchorId);
    // The selected item; a default record when nothing valid is selected.
    NewPrankInfo selectedPrankInfo() const;
    QList<RNewPrankShowItem*> showItems() const { return m_showItems; }
    RPrankMenuExplain* explainWindow() { return &m_explain; }

signals:
    void sigHasPrankItemSelected(int index);
    void sigItemSelectedClear(int index, QString prankId);

protected slots:
    void sltOpenPrankMenuExplain();
    void sltSendPrankMenu();
    void sltOnePrankItemSelected(int index);
    void sltPromptChongzhi();
    void sltItemSelectedInfo(int index, QString prankId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSideLists();
    void showSideList(int type);

    RPrankMenuExplain m_explain;
    QString m_anchorId;
    FlowLayout* m_flowLayout = nullptr;
    QList<RNewPrankShowItem*> m_showItems;
    QList<NewPrankInfo> m_menuItems;
    int m_selectedIndex = -1;
    RGuardPromptFail* m_rechargePrompt = nullptr;
    QObjectCleanupHandler m_sideLists;
    int m_selectedListType = 0;
    QString m_selectedPrankId;
    QButtonGroup* m_tabGroup = nullptr;
    int m_recommendHeight = 0;
    int m_popularHeight = 0;

    QPushButton* m_sendButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    QStackedWidget* m_sideStack = nullptr;
    QWidget* m_otherList = nullptr;
    QWidget* m_sideBox = nullptr;
    QWidget* m_popularTab = nullptr;
    QWidget* m_recommendTab = nullptr;
    QRadioButton* m_popularButton = nullptr;
    QRadioButton* m_recommendButton = nullptr;
    QVBoxLayout* m_popularLayout = nullptr;
    QVBoxLayout* m_recommendLayout = nullptr;
};
