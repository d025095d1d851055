// The match card of a private chat: the two users' avatars leaning against
// each other, the match degree, and once a day per matched user a bubble of
// up to three lines about the other user (one may follow them into their
// room). Closing the bubble records the day in "match.ini".
#pragma once

#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class RoundedWidget;
class rProgressBar;

// One line of the match bubble; type 1 ends with a follow-into-room link to id.
struct MatchLine
{
    int type = 0;
    QString text;
    QString id;
};

class FriendMatchItem : public QWidget
{
    Q_OBJECT

public:
    explicit FriendMatchItem(QWidget* parent = nullptr);
    ~FriendMatchItem() override;

    // The chat window hands over its peer with every history load; the card
    // keeps its own matched user.
    void setUserId(const QString& userId);
    void setMatch(const QString& userId, int matchDegree, const QVector<MatchLine>& lines);
    void loadLogos();
    void updateView();
    void setLine(const MatchLine& line, QLabel* label);
    bool canShowToday() const;
    void markShownToday();
    void setInfoVisible(bool visible);
    void onLinkActivated(const QString& link);

private slots:
    void sltButtonClose();

private:
    void buildForm();
    void showLogo(RoundedWidget* logo, const QString& userId, double rotation);
    static QString today();

    QFrame* m_frameMain = nullptr;
    QFrame* m_frameWidget = nullptr;
    QFrame* m_frameTop = nullptr;
    RoundedWidget* m_logo1 = nullptr;
    RoundedWidget* m_logo2 = nullptr;
    rProgressBar* m_progressBar = nullptr;
    QLabel* m_labelProgress = nullptr;
    QFrame* m_frameMiddle = nullptr;
    QFrame* m_frameBg = nullptr;
    QFrame* m_frameText = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;

    QString m_userId;
    int m_matchDegree = 0;
    QVector<MatchLine> m_lines;
    QLabel* m_leftBubble = nullptr;
    QLabel* m_rightBubble = nullptr;
    QPushButton* m_closeButton = nullptr;
};
