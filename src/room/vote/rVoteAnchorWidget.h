// The anchor-vote editor, the second page of the start-vote dialog: the
// channel's anchors as options, tickets by one gift, several gifts or
// diamonds, free tickets and an optional automatic end.
#pragma once

#include "room/vote/E_VoteItemType.h"
#include "room/vote/rVoteAddAnchorList.h"
#include "room/vote/rVoteConfig.h"
#include "room/vote/rVoteSelectGift.h"
#include "room/vote/rVoteSelectType.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QVector>
#include <QWidget>

namespace voteeditor {
class EndTimeRows;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;
class rVoteAnchorAddGiftItem;

// The form's widgets belong to their Qt parents and the three selection dialogs are plain members,
// so callers must not delete a pointer obtained from this class.
class rVoteAnchorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rVoteAnchorWidget(QWidget* parent = nullptr);
    ~rVoteAnchorWidget() override;

    void resetEditor();
    // Valid as long as this widget, but its contents change with each call.
    rVoteConfig* currentConfig();
    void setVoteConfig(const rVoteConfig& config);
    bool addAnchor(const QString& anchorId, const QString& name);
    // Opens the gift dialog for the row with this id, or for the single gift when id is 0; giftId
    // is the current choice.
    void openGiftSelect(const QString& giftId, qulonglong id);

    // The form, for the dialog and its tests.
    QScrollArea* scrollArea_anchor = nullptr;
    QWidget* widget_anchor = nullptr;
    QWidget* widget_addAnchor = nullptr;
    QRadioButton* radioButton_addAnchor = nullptr;
    QLineEdit* lineEdit_free = nullptr;
    QPushButton* pushButton_selectType = nullptr;
    QWidget* widget_gift = nullptr;
    QPushButton* pushButton_gift = nullptr;
    QLineEdit* lineEdit_gift = nullptr;
    QWidget* widget_diamond = nullptr;
    QLineEdit* lineEdit_diamond = nullptr;
    // Holds the gift rows of a vote with several gifts, with the button for a new row beneath
    // them.
    QWidget* widget_addGift = nullptr;
    QRadioButton* radioButton_addGift = nullptr;
    QPushButton* pushButton_autoEnd = nullptr;
    QWidget* widget_setEndTime = nullptr;
    QLabel* label_autoEnd = nullptr;
    QLineEdit* lineEdit_elapse = nullptr;
    QPushButton* pushButton_voting = nullptr;
    voteeditor::EndTimeRows* m_endRows = nullptr;

    E_VoteItemType itemType() const { return m_itemType; }
    QVector<QString> anchorList() const { return m_anchorList; }
    // Reads the rows from the layout, not from m_giftRows.
    QList<rVoteAnchorAddGiftItem*> giftRows() const;
    rVoteAnchorSelectType* selectTypeDialog() { return &m_selectTypeDialog; }
    rVoteSelectGift* giftSelectDialog() { return &m_giftSelect; }
    rVoteAddAnchorList* anchorSelectDialog() { return &m_anchorSelect; }

signals:
    // Tells the gift rows that giftId was accepted for row id. It is not sent for the single gift.
    void sigSelectGift(QString giftId, qulonglong id);

public slots:
    void sltButtonAutoEnd(bool checked);
    void sltButtonSelectItemType();
    void sltResultSelectItemType(E_VoteItemType type);
    void sltButtonShowAnchorList();
    void sltResultAddAnchor(QVector<QString> anchors);
    void sltButtonSelectGift();
    void sltResultSelectGift(QString giftId, qulonglong id);
    void sltAddGift(QString giftId = QString(), int ticket = 0);
    void sltPostVote();
    void sltUpdateConfig();

private:
    void setupUi();
    void initWidget();
    void initConnect();

    // Holds anchor rows and gift rows alike, so one clear() deletes both. A row deleted earlier
    // drops out by itself.
    QObjectCleanupHandler m_rowCleanup;
    rVoteAnchorSelectType m_selectTypeDialog;
    rVoteSelectGift m_giftSelect;
    rVoteAddAnchorList m_anchorSelect;
    E_VoteItemType m_itemType = VoteItem_Diamond;
    // Anchor ids in the order added, without empty or repeated ones; addAnchor sees to that.
    QVector<QString> m_anchorList;
    // The gift of a single-gift vote; empty until one is chosen.
    QString m_giftId;
    // Last row id handed out. It is raised before use, so 0 is never a row.
    qulonglong m_giftRowSeq = 0;
    // Gift id by row id, empty for a blank row. m_giftTickets uses the same keys, and
    // currentConfig joins the two.
    QMap<qulonglong, QString> m_giftRows;
    QMap<qulonglong, int> m_giftTickets;
    rVoteConfig m_voteConfig;
    // True while the anchor list is being fetched.
    bool m_bRequesting = false;
    QVBoxLayout* m_layout = nullptr;
    QVBoxLayout* m_giftLayout = nullptr;
};
