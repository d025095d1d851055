// The anchor's prank menu editor: the items of the live manager's prank
// model with add and modify (in the item dialog), delete, move, recommend and
// sending the menu into the room.
#pragma once

#include <QSharedPointer>
#include <QWidget>

class LabelToast;
class rNewPrankItem;
class QLabel;
class QListView;
class QPushButton;

class rNewPrank : public QWidget
{
    Q_OBJECT
public:
    explicit rNewPrank(QWidget* parent = nullptr);
    ~rNewPrank() override;

    // Restores, shows and raises the editor; with editLocked the anchor may
    // only recommend and send.
    void showEditor(bool editLocked);

    bool isEditLocked() const { return m_editLocked; }
    // The item dialog opened last, or null.
    rNewPrankItem* itemDialog() const { return m_itemDialog.data(); }

private:
    void initView();
    void initConnections();
    void refreshButtons();
    void onSelectionChanged();
    void onAddClicked();
    void onModifyClicked();
    void openItemDialog();
    void onUpClicked();
    void onDownClicked();
    void onDeleteClicked();
    void recommendItem();
    void moveItem(int offset, const QString& edgeText);
    int currentRow() const;

    QLabel* m_mask = nullptr;
    QSharedPointer<rNewPrankItem> m_itemDialog;
    bool m_editLocked = false;

    QListView* m_list = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_min = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_recommend = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_send = nullptr;
    LabelToast* m_toast = nullptr;
    QWidget* m_empty = nullptr;
};
