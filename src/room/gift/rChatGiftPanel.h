// The gift panel of a private conversation: the private-chat gifts as gift
// cells in four columns, the receiver over a drop-down, the balance with a
// recharge button, and a send button. A frameless window that the user drags
// and that closes (hides) itself once it loses activation.
#pragma once

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QStyledItemDelegate>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class rLuckyBagBase;

// Paints a row of the receiver drop-down: head picture and name of the user
// whose id is the row's text.
class rSendGiftDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class rChatGiftPanel : public QWidget
{
    Q_OBJECT
public:
    explicit rChatGiftPanel(QWidget* parent = nullptr);
    ~rChatGiftPanel() override;

    void showPanel(const QString& receiverId, const int& chatKind, int nameMode);
    void updateDiamond();
    void setReceiver(const QString& userId, const QString& name, int nameMode);
    void clearReceiver();
    void addGiftCell(const QString& giftId, int sendType, const int& giftType);
    void selectGift(const QString& giftId);

    int cellCount() const { return m_cellCount; }
    QGridLayout* grid() const { return m_grid; }
    QButtonGroup* giftGroup() { return &m_giftGroup; }
    QLabel* receiverName() const { return m_receiverName; }
    QLabel* receiverLogo() const { return m_receiverLogo; }
    QLabel* diamondLabel() const { return m_diamond; }
    QPushButton* sendButton() const { return m_send; }
    QFrame* detailBar() const { return m_detailBar; }
    const QList<rLuckyBagBase*>& detailWidgets() const { return m_detailWidgets; }

public slots:
    void sltSend();
    void sltGiftClicked(QAbstractButton* pBtn);

protected:
    bool event(QEvent* event) override;

private:
    void comboChanged(int index);

    QFrame* m_detailBar = nullptr;
    QComboBox* m_combo = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_diamond = nullptr;
    QPushButton* m_send = nullptr;

    QObjectCleanupHandler m_cellOwner;
    int m_cellCount = 0;
    QButtonGroup m_giftGroup;
    QString m_receiverId;
    int m_chatKind = 0;
    QLabel* m_receiverLogo = nullptr;
    QLabel* m_receiverName = nullptr;
    QString m_selectedUserId;
    QList<rLuckyBagBase*> m_detailWidgets;
};
