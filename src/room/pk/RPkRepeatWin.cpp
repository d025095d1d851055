/*
 * Shows two streak badges, one's own at the left edge and the other side's at the right. Both
 * setScore and clearScore go through showSide, which turns a signed count into a win badge, a loss
 * badge or nothing. The text getters read the labels back, so they return an empty string for a
 * side without a streak.
 */
#include "room/pk/RPkRepeatWin.h"
#include "widgets/WindowPolicy.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Fills both out pointers and returns the text label; the badge itself is reached as its parent.
// The icon is created second so that it lies over the text label, which starts at x = 18 beneath
// it. The indent of 14 moves the words to 32, just past the icon's 30 pixels.
QLabel* makeBadge(QWidget* parent, const QString& name, QLabel** icon, QLabel** text, const QString& iconName,
    const QString& textName)
{
    auto* badge = new QWidget(parent);
    badge->setObjectName(name);
    badge->setFixedSize(102, 30);
    *text = new QLabel(badge);
    (*text)->setObjectName(textName);
    (*text)->setGeometry(18, 6, 84, 18);
    (*text)->setIndent(14);
    *icon = new QLabel(badge);
    (*icon)->setObjectName(iconName);
    (*icon)->setGeometry(0, 0, 30, 30);
    (*icon)->setAlignment(Qt::AlignCenter);
    return *text;
}

} // namespace

RPkRepeatWin::RPkRepeatWin(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPkRepeatWin"));
    // Clicks pass through to whatever lies beneath this strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    peltra::shapeToWhatItDraws(this);
    setFixedHeight(30);
    setStyleSheet(QStringLiteral("#label_myscore,#label_peerscore{border-radius:8px;border:1px solid "
                                 "rgba(255,255,255,0.5);font-weight:500;font-size:11px;font-family:微软雅黑;"
                                 "color:white;}"
                                 "#label_myicon,#label_peericon{border-radius:15px;font-size:14px;font-weight:bold;"
                                 "color:white;}"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    makeBadge(this, QStringLiteral("widget_my"), &m_myIcon, &m_myScore, QStringLiteral("label_myicon"),
        QStringLiteral("label_myscore"));
    makeBadge(this, QStringLiteral("widget_peer"), &m_peerIcon, &m_peerScore, QStringLiteral("label_peericon"),
        QStringLiteral("label_peerscore"));
    layout->addWidget(m_myScore->parentWidget());
    // The stretch takes the spare width and pushes the two badges to opposite edges.
    layout->addStretch();
    layout->addWidget(m_peerScore->parentWidget());
    clearScore();
}

// The sign of count gives the kind of streak and its size the length: 3 shows three wins, -3 three
// losses. From -1 to 1 there is no streak, and both labels are hidden. The badge widget around
// them stays, so the layout does not move.
void RPkRepeatWin::showSide(QLabel* icon, QLabel* text, int count)
{
    if (count >= 2 || count <= -2) {
        const bool win = count >= 2;
        icon->setText(win ? QStringLiteral("胜") : QStringLiteral("败"));
        icon->setStyleSheet(QStringLiteral("background-color:%1;")
                                .arg(win ? QStringLiteral("rgb(255,22,105)") : QStringLiteral("rgb(35,104,255)")));
        text->setStyleSheet(win
                ? QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                                 "y2:0, stop:0 rgba(255, 22, 105, 255), stop:1 rgba(255, 22, 105, 0));")
                : QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                                 "y2:0, stop:0 rgba(35, 104, 255, 0.9), stop:1 rgba(35, 104, 255, 0));"));
        text->setText(win ? QStringLiteral("已连胜：%1").arg(count) : QStringLiteral("已连败：%1").arg(-count));
        icon->show();
        text->show();
        return;
    }
    // Clearing matters besides hiding, because ownText and otherText read the label even while it
    // is hidden.
    text->clear();
    icon->hide();
    text->hide();
}

void RPkRepeatWin::setScore(int own, int other)
{
    qInfo() << "RPkRepeatWin::setScore" << own << other;
    // Set even when neither side has a streak, so setScore(1, 0) counts as having a score though
    // no badge shows.
    m_hasScore = true;
    showSide(m_myIcon, m_myScore, own);
    showSide(m_peerIcon, m_peerScore, other);
}

void RPkRepeatWin::clearScore()
{
    m_hasScore = false;
    showSide(m_myIcon, m_myScore, 0);
    showSide(m_peerIcon, m_peerScore, 0);
}

QString RPkRepeatWin::ownText() const
{
    return m_myScore->text();
}

QString RPkRepeatWin::otherText() const
{
    return m_peerScore->text();
}
