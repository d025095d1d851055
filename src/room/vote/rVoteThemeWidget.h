// The theme-vote editor, the first page of the start-vote dialog: a title,
// free-text options, the voting form (single choice, multiple choice with a
// count, or a gift vote with its gift, tickets per gift and free tickets)
// and an optional automatic end. "发布" checks the form, has the title and
// every option checked for sensitive words in one batch, and posts the vote.
#pragma once

#include "room/vote/E_VoteItemType.h"
#include "room/vote/rVoteConfig.h"
#include "room/vote/rVoteSelectGift.h"
#include "room/vote/rVoteSelectType.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QWidget>

namespace voteeditor {
class EndTimeRows;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

class rVoteThemeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rVoteThemeWidget(QWidget* parent = nullptr);
    ~rVoteThemeWidget() override;

    void resetEditor();
    // Fills the editor's configuration from the page and returns it; the
    // record stays the editor's and is overwritten by the next call.
    rVoteConfig* getVoteConfig();
    void setVoteConfig(const rVoteConfig* config);

    void addItem(const QString& text);
    void postVote();
    void checkSensitiveAndPost();

    // The form, for the dialog and its tests.
    QTextEdit* textEdit_item = nullptr;
    QWidget* widget_theme = nullptr;
    QScrollArea* scrollArea_theme = nullptr;
    QWidget* widget_addItem = nullptr;
    QRadioButton* radioButton_addItem = nullptr;
    QWidget* widget_free = nullptr;
    QLineEdit* lineEdit_free = nullptr;
    QWidget* widget_selectType = nullptr;
    QPushButton* pushButton_selectType = nullptr;
    QWidget* widget_gift = nullptr;
    QPushButton* pushButton_gift = nullptr;
    QLineEdit* lineEdit_gift = nullptr;
    QWidget* widget_selectNum = nullptr;
    QLineEdit* lineEdit_selectNum = nullptr;
    QWidget* widget_endSetup = nullptr;
    QPushButton* pushButton_autoEnd = nullptr;
    QWidget* widget_setEndTime = nullptr;
    QLabel* label_autoEnd = nullptr;
    QLineEdit* lineEdit_elapse = nullptr;
    QPushButton* pushButton_voting = nullptr;
    voteeditor::EndTimeRows* m_endRows = nullptr;

    // The option edits in display order.
    QList<QLineEdit*> optionEdits() const;
    int votingType() const { return m_votingType; }
    QString giftId() const { return m_giftId; }
    bool isChecking() const { return m_bChecking; }
    rVoteThemeSelectType* selectTypeDialog() { return &m_selectType; }
    rVoteSelectGift* selectGiftDialog() { return &m_selectGift; }

signals:
    void sigRemoveItem(int order);

public slots:
    void sltSetTextEditMaxLength();
    void sltButtonClose();
    void sltButtonAutoEnd(bool checked);
    void sltButtonSelectItemType();
    void sltResultSelectItemType(E_VoteItemType type);
    void sltButtonSelectGift();
    void sltResultSelectGift(QString giftId);
    void sltUpdateConfig();

private:
    void setupUi();
    void initStyle();
    void initConnect();
    QWidget* addRow(const QString& name, int height);
    void removeItem(int id, QLineEdit* edit);
    void checkDuplicate(int id, QLineEdit* edit);
    void clearItems();
    static int maxItems();
    static void toast(const QString& text);

    QObjectCleanupHandler m_itemCleanup;
    rVoteThemeSelectType m_selectType;
    rVoteSelectGift m_selectGift;
    int m_votingType = VoteItem_SingleChoice;
    QString m_giftId;
    int m_nextItemId = 0;
    QMap<int, QString> m_items;
    rVoteConfig m_config;
    bool m_bChecking = false;
    QVBoxLayout* m_themeLayout = nullptr;
};
