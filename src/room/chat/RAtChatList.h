#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

class QListView;
class QTextEdit;

// Paints a row of the mention popup (name of the cached user) and turns a
// left click on it into the live manager's mention signal.
class RAtChatDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};

// The "@" popup of the public chat: inserts mentions into the chat input box
// and, at send time, tells which mentions are still in the text.
class RAtChatList : public QWidget
{
    Q_OBJECT

public:
    // The live manager's mark that the user-list popup is open, kept as a
    // property of the manager: set by the chat panel, cleared on hiding.
    static constexpr const char* kAtListShownProperty = "atChatListShown";

    explicit RAtChatList(QWidget* parent = nullptr, bool placeholder = false);
    ~RAtChatList() override;

    void setTextEdit(QTextEdit* textEdit);
    // sendText: the input's text, simplified, with every shown remark name
    // turned back into the user's nickname; atIds and atNickNames: the
    // mentions whose "@" label is still in the text.
    void getAtUsers(
        QString& sendText, QString& plainText, QStringList& atIds, QStringList& atNickNames, QStringList& atShownNames);
    // Forgets every recorded mention.
    void clearAll();

    bool isPlaceholder() const { return m_placeholder; }
    QStringList userIds() const { return m_userIds; }

public slots:
    void sltInsertAtChat(QString userId, QString nickName, QString remarkName);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QListView* m_listView = nullptr;
    RAtChatDelegate m_delegate;
    QTextEdit* m_textEdit = nullptr;
    QStringList m_userIds;
    QStringList m_nickNames;
    QStringList m_remarkNames;
    bool m_placeholder = false;
    QTimer m_refreshTimer;
};
