/*
 * Shows queued broadcasts one after another on a coloured strip. The head of m_bannerQueue is the
 * banner whose turn it is: addBanner starts it when the queue was empty, and m_stopTimer later
 * calls sltStopAnimation, which drops it and starts the next. Both go through play, which fills
 * the labels, lets applyStyle pick the colours and restarts the timer. play runs with m_queueMutex
 * held and only reports a start, so that its callers can send sigStartMoveScroll after the unlock.
 * A left click on the strip asks RLiveMgr to enter the broadcast's room.
 */
#include "room/chat/RMoveAnimation.h"

#include "live/manager/RLiveMgr.h"
#include "room/settings/stEnterRoom.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMutexLocker>

// play reads this for each banner, so a changed value takes effect from the next banner on.
int RMoveAnimation::s_showTimeMs = RMoveAnimation::kShowTimeMs;

RMoveAnimation::RMoveAnimation(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMoveAnimation"));
    setWindowTitle(QStringLiteral("横幅"));
    resize(132, 32);
    setMinimumSize(0, 32);
    setMaximumSize(16777215, 32);
    setStyleSheet(QStringLiteral("QLabel\n{\nfont-size: 14px;\ncolor: #FFFFFF;\n}"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setStyleSheet(QStringLiteral(
        "#frame {\nbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #5848FF, "
        "stop:1 #0078FF);\nborder-radius: 16px;\n}"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setLineWidth(0);
    grid->addWidget(m_frame, 0, 0);
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(10, 0, 9, 0);
    auto* horn = new QLabel(m_frame);
    horn->setObjectName(QStringLiteral("label"));
    horn->setFixedSize(16, 16);
    horn->setPixmap(QPixmap(QStringLiteral(":/live_ic_guanbo.png")));
    horn->setScaledContents(true);
    m_labelText1 = new QLabel(QStringLiteral("美女直播"), m_frame);
    m_labelText1->setObjectName(QStringLiteral("labelText1"));
    m_labelText1->setMinimumSize(0, 20);
    m_labelText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_multiText = new QWidget(m_frame);
    m_multiText->setObjectName(QStringLiteral("widget_multiText"));
    m_multiLayout = new QHBoxLayout(m_multiText);
    m_multiLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_multiLayout->setSpacing(0);
    m_multiLayout->setContentsMargins(0, 0, 0, 0);
    // play keeps this piece label and adds or removes others to match the number of texts.
    auto* firstPiece = new QLabel(m_multiText);
    firstPiece->setObjectName(QStringLiteral("label_multiText"));
    m_multiLayout->addWidget(firstPiece);
    m_labelGift = new QLabel(m_frame);
    m_labelGift->setObjectName(QStringLiteral("labelGift"));
    m_labelGift->setFixedSize(16, 16);
    m_labelGift->setScaledContents(true);
    m_labelText2 = new QLabel(QStringLiteral("0"), m_frame);
    m_labelText2->setObjectName(QStringLiteral("labelText2"));
    row->addWidget(horn);
    row->addWidget(m_labelText1);
    row->addWidget(m_multiText);
    row->addWidget(m_labelGift);
    row->addWidget(m_labelText2);
    m_frame->hide();

    m_stepTimer.setInterval(15);
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &RMoveAnimation::sltMoveAniamtion);
    m_stopTimer.setSingleShot(true);
    m_stopTimer.setInterval(s_showTimeMs);
    connect(&m_stopTimer, &QTimer::timeout, this, &RMoveAnimation::sltStopAnimation);
}

RMoveAnimation::~RMoveAnimation() = default;

void RMoveAnimation::addBanner(const MoveBannerInfo& info)
{
    bool started = false;
    {
        QMutexLocker lock(&m_queueMutex);
        // Only a banner added to an empty queue starts at once. With one already showing, play
        // would present the same head again and give it a fresh full turn, so the new one just
        // waits in line.
        const bool wasEmpty = m_bannerQueue.isEmpty();
        m_bannerQueue.append(info);
        qInfo().noquote() << "添加移动横幅:" << info.text << info.value;
        if (wasEmpty)
            started = play();
    }
    // Outside the lock: a receiver may queue or clear banners.
    if (started)
        emit sigStartMoveScroll();
}

void RMoveAnimation::clearAll()
{
    QMutexLocker lock(&m_queueMutex);
    m_stepTimer.stop();
    m_stopTimer.stop();
    m_bannerQueue.clear();
    m_frame->hide();
    // An idle strip draws nothing: it goes, so it takes no click.
    hide();
}

void RMoveAnimation::sltStopAnimation()
{
    m_stepTimer.stop();
    bool started = false;
    {
        QMutexLocker lock(&m_queueMutex);
        if (!m_bannerQueue.isEmpty()) {
            qInfo().noquote() << "停止移动横幅:" << m_bannerQueue.first().text << m_bannerQueue.first().value;
            m_bannerQueue.removeFirst();
        }
        started = play();
    }
    if (started)
        emit sigStartMoveScroll();
}

void RMoveAnimation::sltMoveAniamtion()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    move(parent->x() + parent->width() - width() - 50 + m_step, parent->y() + 8);
    --m_step;
}

// The mutex is not recursive, so nothing called from here may lock m_queueMutex again. An empty
// queue hides the strip and returns false without starting the stop timer; the next addBanner
// finds the queue empty and sets the cycle going again.
bool RMoveAnimation::play()
{
    if (m_bannerQueue.isEmpty()) {
        m_frame->hide();
        hide();
        return false;
    }
    const MoveBannerInfo info = m_bannerQueue.first();
    if (info.texts.isEmpty()) {
        m_multiText->hide();
        m_labelText1->show();
        m_labelText1->setText(info.text);
    } else {
        m_labelText1->hide();
        m_multiText->show();
        // The number of labels is matched to the texts before any text is set, which keeps
        // texts.at(i) below in range: going from 4 labels to 2 texts, two are taken off the end.
        // takeAt hands over the layout item but does not delete its widget, so both are deleted
        // here.
        while (m_multiLayout->count() < info.texts.size())
            m_multiLayout->addWidget(new QLabel(m_multiText));
        while (m_multiLayout->count() > info.texts.size()) {
            QLayoutItem* item = m_multiLayout->takeAt(m_multiLayout->count() - 1);
            delete item->widget();
            delete item;
        }
        for (int i = 0; i < m_multiLayout->count(); ++i) {
            if (auto* label = qobject_cast<QLabel*>(m_multiLayout->itemAt(i)->widget()))
                label->setText(info.texts.at(i));
        }
    }
    if (!info.giftImage.isEmpty()) {
        m_labelGift->setPixmap(QPixmap(info.giftImage));
        m_labelGift->show();
    } else {
        m_labelGift->clear();
        m_labelGift->hide();
    }
    // Counts are written only above 1: 10 gifts in 3 groups give "10x3", 1 gift in 3 groups gives
    // "x3", and 1 gift in 1 group gives an empty label. With no gifts the label is hidden
    // altogether.
    if (info.giftCount < 1) {
        m_labelText2->clear();
        m_labelText2->hide();
    } else {
        QString count;
        if (info.giftCount > 1)
            count = QString::number(info.giftCount);
        if (info.groupCount > 1)
            count += QStringLiteral("x") + QString::number(info.groupCount);
        m_labelText2->setText(count);
        m_labelText2->show();
    }
    // When applyStyle returns false the frame keeps its sheet and its visibility: after an idle
    // time it stays hidden, though the banner still takes its turn in the queue. isHidden below
    // reads the frame's own hide flag, so the result does not depend on whether the parent is on
    // screen.
    if (applyStyle(info.styleType, info.value))
        m_frame->show();
    // A strip window of its own shows while its owner is on screen, and only
    // with its frame: without it the window would have no width, and the
    // toolkit would take it off the screen and map it again, unasked, when
    // the next frame gives it one.
    // (Inside a window, it shows and hides with that window.)
    if (isWindow() && m_frame->isHidden())
        hide();
    else if (isWindow() && parentWidget() && parentWidget()->isVisible() && !parentWidget()->isMinimized())
        show();
    else if (!isWindow())
        setVisible(!m_frame->isHidden());
    // Fits the width to the new texts; the height is pinned to 32 by the size limits.
    adjustSize();
    m_step = 0;
    m_stopTimer.start(s_showTimeMs);
    qInfo().noquote() << "播放移动横幅:" << info.text << info.value;
    return true;
}

// Style -2 has a fixed look whatever the value. Style -1 starts from a gradient of its own, which
// a value of 5000 or more replaces. Other styles go by the value alone, and below 5000 they change
// nothing and return false.
bool RMoveAnimation::applyStyle(int styleType, int value)
{
    if (styleType == -2) {
        m_frame->setStyleSheet(QStringLiteral(
            "#frame{background-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 #0DA7FF, "
            "stop:1 #2BD9FF);border-radius: 16px;border:2px solid rgba(255,250,11,1);}"));
        return true;
    }
    QString first;
    QString second;
    QString border;
    if (styleType == -1) {
        first = QStringLiteral("#FE7B57");
        second = QStringLiteral("#F53B1E");
    }
    struct Tier
    {
        int threshold;
        const char* first;
        const char* second;
        const char* border;
    };
    static const Tier tiers[] = {
        { 5000, "#000000", "#000000", "" },
        { 9600, "#000000", "#000000", " border: 1px solid rgb(0, 120, 255);" },
        { 50000, "#9F1BFF", "#F831FE", " border: 1px solid rgb(212, 132, 255);" },
        { 99900, "#FF425E", "#FF44DA", " border: 1px solid rgb(255, 129, 196);" },
        { 500000, "#FF8444", "#FEB800", " border: 1px solid rgb(255, 202, 151);" },
    };
    // The table must stay sorted by rising threshold, because the last match wins: 60000 passes
    // 5000, 9600 and 50000 and ends with the colours of 50000.
    for (const Tier& tier : tiers) {
        if (value >= tier.threshold) {
            first = QString::fromLatin1(tier.first);
            second = QString::fromLatin1(tier.second);
            border = QString::fromLatin1(tier.border);
        }
    }
    if (first.isEmpty())
        return false;
    m_frame->setStyleSheet(QStringLiteral(
        "#frame{background-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 "
        "%1, stop:1 %2); border-radius: 16px;%3}")
                               .arg(first, second, border));
    return true;
}

void RMoveAnimation::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_bannerQueue.isEmpty())
        return;
    // The head of the queue belongs to the strip being clicked. A click does nothing while the
    // user is in no room or when the broadcast names none.
    const MoveBannerInfo info = m_bannerQueue.first();
    RLiveMgr* manager = RLiveMgr::getInstance();
    if (!manager->m_isInRoom || info.roomId.isEmpty())
        return;
    stEnterRoom entry;
    entry.roomId = info.roomId;
    entry.bConfirmSwitch = true;
    emit manager->sigEnterRoomByPanel(entry);
}
