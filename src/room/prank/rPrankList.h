// The popular or the recommended items of an anchor's prank menu, each entry
// with its rank badge, text, gift, count and price. A click on an entry goes
// up to the menu, which keeps the one selection of the whole window and
// hands it back down so that exactly the chosen entry lights up.
#pragma once

#include "room/prank/NewPrankInfo.h"
#include "room/prank/PrankItemLook.h"

#include <QObjectCleanupHandler>
#include <QWidget>

class FlowLayout;
class QFrame;
class QHBoxLayout;
class QLabel;

class rPrankListItem : public QWidget
{
    Q_OBJECT
public:
    explicit rPrankListItem(QWidget* parent = nullptr);
    ~rPrankListItem() override;

    void setRankIndex(int index);
    void setPrankInfo(const NewPrankInfo& info);
    NewPrankInfo prankInfo() const { return m_info; }
    bool isSelected() const { return m_form->isSelected(); }

signals:
    void sigOnePrankItemSelected(int index, QString prankId);

public slots:
    void sltItemSelectedHandler(int index, QString prankId);

private:
    NewPrankInfo m_info;
    QFrame* m_itemBg = nullptr;
    QLabel* m_leftIcon = nullptr;
    prankitem::ItemForm* m_form = nullptr;
};

class rPrankList : public QWidget
{
    Q_OBJECT
public:
    explicit rPrankList(QWidget* parent = nullptr);
    ~rPrankList() override;

    // PrankListType of the list (1 popular, 2 recommended); set before loadItems.
    void setListType(int type) { m_listType = type; }
    int listType() const { return m_listType; }
    // Builds the entries from the live manager's side list of that type.
    void loadItems();

signals:
    void sigItemSelectedHandler(int index, QString prankId);
    void sigPrankItemSelectHandler(int index, QString prankId);

private:
    int m_listType = 0;
    QObjectCleanupHandler m_itemHolder;
    FlowLayout* m_flowLayout = nullptr;
};
