// The vote kind choosers of the two vote editors: three kinds each, the
// editor's current kind preselected; "确定" emits the kind chosen.
#pragma once

#include "room/vote/E_VoteItemType.h"

#include <QDialog>
#include <QVector>

class QAbstractButton;
class QButtonGroup;
class QRadioButton;

class rVoteSelectTypeBase : public QDialog
{
    Q_OBJECT
public:
    // Preselects the kind and opens the chooser.
    void openWithType(E_VoteItemType type);
    E_VoteItemType itemType() const { return m_itemType; }
    QRadioButton* radioButton(int index) const { return m_buttons.value(index); }

signals:
    void sigSelectItemType(E_VoteItemType type);

protected:
    struct Choice
    {
        const char* objectName;
        const char* text;
        E_VoteItemType type;
        int indicatorLeft;
    };
    rVoteSelectTypeBase(
        QWidget* parent, const QString& objectName, const QString& title, const QVector<Choice>& choices);
    // The kind the chooser opens with for the kind the editor holds.
    virtual E_VoteItemType openingType(E_VoteItemType type) const { return type; }

private slots:
    void sltToggled(QAbstractButton* button);

private:
    QButtonGroup* m_group = nullptr;
    QVector<QRadioButton*> m_buttons;
    E_VoteItemType m_itemType = VoteItem_SingleChoice;
};

// "单选", "多选", "礼物投票".
class rVoteThemeSelectType : public rVoteSelectTypeBase
{
    Q_OBJECT
public:
    explicit rVoteThemeSelectType(QWidget* parent = nullptr);

protected:
    // A joined room has no theme gift vote: it opens on single choice.
    E_VoteItemType openingType(E_VoteItemType type) const override;
};

// "钻石投票", "单一礼物投票", "多种礼物投票".
class rVoteAnchorSelectType : public rVoteSelectTypeBase
{
    Q_OBJECT
public:
    explicit rVoteAnchorSelectType(QWidget* parent = nullptr);
};
