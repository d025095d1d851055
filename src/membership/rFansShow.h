// The live room's fans-club panel: the top members of the anchor's fans club
// with avatar, nickname, club badge and intimacy, and a button to the club's
// page. Hides itself when the pointer leaves it.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class rFansItemr : public QWidget
{
    Q_OBJECT
public:
    explicit rFansItemr(QWidget* parent = nullptr);

    void setData(RProtoMsgPtr member);
    void loadLevelIcon(QLabel* label, QString url);
    void loadMedalIcon(QLabel* label, QString url);

    // "136W" style: below 10000 the number, else tens of thousands with one decimal and "w".
    static QString intimacyText(int value);

private:
    QLabel* m_anchor = nullptr;
    QLabel* m_img = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_val = nullptr;
    QLabel* m_lev = nullptr;
    QLabel* m_shi = nullptr;
    QLabel* m_ge = nullptr;
};

class rFansShow : public QWidget
{
    Q_OBJECT
public:
    explicit rFansShow(QWidget* parent = nullptr);
    ~rFansShow() override;

    void requestFansTopList(QString anchorId, int limit);
    // The arrow stays where the form puts it; the position is accepted and not used.
    void setArrowX(int x);
    void clearItems();

    int itemCount() const { return m_items.size(); }

    // The picture of one digit (0-9) of a fans badge's level, as a style sheet.
    static QString digitStyle(int digit);

signals:
    void WidgetShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void openClubPage();

    QVector<rFansItemr*> m_items;
    QSpacerItem* m_spacer = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_join = nullptr;
    QWidget* m_contents = nullptr;
};
