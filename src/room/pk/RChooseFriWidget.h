// The "在线主播" window: the friend anchors the server offers for a PK, one
// row each with head image, nickname, state and an "邀请" button; inviting a
// live anchor opens the challenge setup for that anchor.
#pragma once

#include "room/pk/RChoosePkType.h"

#include <QSharedPointer>
#include <QStyledItemDelegate>
#include <QWidget>

class QListView;
class RChallengeSetWidget;

// Paints one friend anchor per 370 x 72 row; a press on the invite button of
// a live anchor asks for the challenge setup.
class RFriAnchorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RFriAnchorDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The invite button's rectangle in a row.
    static QRect inviteButtonRect(const QRect& row);

signals:
    void sigUpdateFriAnchorList();
    void sigChallengeSet(QString userId, QString userName);
};

class RChooseFriWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RChooseFriWidget(QWidget* parent = nullptr);
    ~RChooseFriWidget() override;

    void setFriendList(const QList<FightFriendItem>& list) { m_friList = list; }
    QList<FightFriendItem> friendList() const { return m_friList; }
    RChallengeSetWidget* challengeSet() const { return m_challengeSet.data(); }
    QListView* listView() const { return m_listView; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void challenge(const QString& userId, const QString& userName);

    RFriAnchorDelegate m_delegate;
    QSharedPointer<RChallengeSetWidget> m_challengeSet;
    QListView* m_listView = nullptr;
    QList<FightFriendItem> m_friList;
    bool m_releaseOnClose = true;
};
