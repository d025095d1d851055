// The dialog in which the anchor writes one item of the prank menu: the text,
// the gift a viewer sends for it and the gift count. It checks the input and
// the text's sensitive words, then asks the live manager to add or change
// the item; the answer comes back as RLiveMgr::sigNewPrankAction.
#pragma once

#include <QDialog>
#include <QString>

struct RGiftInfo;
class LabelToast;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class rNewPrankItem : public QDialog
{
    Q_OBJECT
public:
    explicit rNewPrankItem(QWidget* parent = nullptr);
    ~rNewPrankItem() override;

    // A new item, inserted before insertToId (empty: at the end).
    void openForAdd(const QString& insertToId);
    // The item with the id, filled in; nothing for an empty id.
    void openForEdit(const QString& prankId);

    int mode() const { return m_mode; }
    QString giftId() const { return m_giftId; }

private slots:
    void sltItemSelected(QListWidgetItem* current, QListWidgetItem* previous);
    void sltConfirm();

private:
    void resetForm();
    void loadGiftList();
    void addGiftCell(const RGiftInfo& gift);
    int currentCount() const;
    void onChecked(bool refused, const QString& content);
    void onActionResult(bool status, const QString& message);

    int m_mode = 0; // 0 add, 1 edit
    QString m_prankId;
    QString m_insertToId;
    QString m_giftId;

    QComboBox* m_content = nullptr;
    QComboBox* m_count = nullptr;
    QLabel* m_counter = nullptr;
    QListWidget* m_gifts = nullptr;
    QPushButton* m_confirm = nullptr;
    LabelToast* m_toast = nullptr;
};
