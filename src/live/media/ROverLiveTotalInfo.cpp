/*
 * Shows the totals of a finished live in a frameless dialog: its duration, the diamonds received
 * and the new followers. The constructor builds the whole layout in code with zeros as
 * placeholders and keeps pointers to the three value labels. When RLiveMgr signals that the totals
 * have arrived, a slot copies them from the manager's public fields into those labels. The restart
 * button accepts the dialog and puts the zeros back, so a reused dialog does not open with the
 * previous live's figures.
 */
#include "live/media/ROverLiveTotalInfo.h"

#include "live/manager/RLiveMgr.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The parent owns the returned label, so callers may drop the pointer. Position is left to the
// caller: a layout places it, or setGeometry does where the parent has no layout.
QLabel* totalLabel(const QString& text, const QString& name, QWidget* parent, const QString& style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

const QString kWhite16 = QStringLiteral("color: white; font: 16px \"微软雅黑\";");
const QString kWhite12 = QStringLiteral("color: white; font: 12px \"微软雅黑\";");
const QString kFaint12 = QStringLiteral("color: rgba(255, 255, 255, 50%); font: 12px \"微软雅黑\";");

} // namespace

ROverLiveTotalInfo::ROverLiveTotalInfo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ROverLiveTotalInfo"));
    setWindowTitle(QStringLiteral("ROverLiveTotalInfo"));
    resize(400, 340);
    setMinimumSize(400, 310);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(19);
    layout->setContentsMargins(40, 40, 40, 40);

    auto* over = totalLabel(QStringLiteral("直播已结束"), QStringLiteral("label_liveOver"), this,
        QStringLiteral("color: white; font: 25px \"微软雅黑\";"));
    over->setFixedHeight(30);
    over->setAlignment(Qt::AlignCenter);
    layout->addWidget(over, 0, Qt::AlignHCenter);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(247, 40);
    frame->setLineWidth(0);
    // The #frame selector matches the object name set above, so renaming the frame loses the pill
    // shape. It also keeps the border off the child labels, since QLabel is itself a QFrame. The
    // 20px radius is half the 40px height, which makes the ends round.
    frame->setStyleSheet(QStringLiteral(
        "#frame { background-color: rgba(0, 0, 0, 0.36); border-radius: 20px; border: 1px solid white; }"));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides keep caption and time centred together as the text widens.
    frameLayout->addStretch(1);
    frameLayout->addWidget(totalLabel(QStringLiteral("开播时长："), QStringLiteral("label_2"), frame, kWhite16));
    m_duration = totalLabel(QStringLiteral("00:00:00"), QStringLiteral("label_duration"), frame, kWhite16);
    m_duration->setMinimumHeight(30);
    frameLayout->addWidget(m_duration);
    frameLayout->addStretch(1);
    layout->addWidget(frame, 0, Qt::AlignHCenter);

    auto* figures = new QFrame(this);
    figures->setObjectName(QStringLiteral("frame_2"));
    figures->setFrameShape(QFrame::StyledPanel);
    figures->setMinimumHeight(80);
    // This frame has no layout, so its children keep the fixed coordinates given here and do not
    // move when the dialog is resized.
    auto* diamondIcon = new QLabel(figures);
    diamondIcon->setObjectName(QStringLiteral("label"));
    diamondIcon->setGeometry(36, 20, 52, 52);
    diamondIcon->setPixmap(QPixmap(QStringLiteral(":/ic_end_2.png")));
    auto* followIcon = new QLabel(figures);
    followIcon->setObjectName(QStringLiteral("label_3"));
    followIcon->setGeometry(180, 20, 52, 52);
    followIcon->setPixmap(QPixmap(QStringLiteral(":/ic_end_1.png")));
    totalLabel(QStringLiteral("收到钻石"), QStringLiteral("label_diamondLb"), figures, kFaint12)
        ->setGeometry(100, 30, 60, 20);
    // The caption covers y 30 to 50 and the value y 40 to 70. The boxes overlap, but the
    // vertically centred texts sit around y 40 and y 55.
    m_diamond = totalLabel(QStringLiteral("0"), QStringLiteral("label_diamond"), figures, kWhite12);
    m_diamond->setGeometry(100, 40, 81, 30);
    totalLabel(QStringLiteral("新增关注"), QStringLiteral("label_maxOnlineCountLb"), figures, kFaint12)
        ->setGeometry(240, 30, 81, 20);
    m_newFollowers = totalLabel(QStringLiteral("0"), QStringLiteral("label_maxOnlineCount"), figures, kWhite12);
    m_newFollowers->setGeometry(240, 40, 101, 30);
    layout->addWidget(figures);
    layout->addStretch(1);

    auto* restart = new QPushButton(QStringLiteral("重新开播"), this);
    restart->setObjectName(QStringLiteral("pushButton_restart"));
    restart->setFixedSize(131, 38);
    restart->setCursor(Qt::PointingHandCursor);
    restart->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font: 14px \"微软雅黑\"; border: none; border-radius: 19px; padding-top: -2px; "
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #8712FF, stop:1 #33B4FF); }"));
    layout->addWidget(restart, 0, Qt::AlignHCenter);

    // The signal only announces that the data is ready; the slot reads it from the manager. Totals
    // announced before this connection exists are not shown.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigGetOverLiveTotalInfoFinished, this,
        &ROverLiveTotalInfo::sltShowOverLiveInfo);
    // Direct connections run in the order they were made, so the dialog is accepted and hidden
    // before its labels are reset.
    connect(restart, &QPushButton::clicked, this, &QDialog::accept);
    connect(restart, &QPushButton::clicked, this, &ROverLiveTotalInfo::sltRestartLive);
}

ROverLiveTotalInfo::~ROverLiveTotalInfo() = default;

QString ROverLiveTotalInfo::formatDuration(qint64 elapsedMs)
{
    // Hours keep counting past a day: a live of 25 hours shows "25:03:10".
    const qint64 seconds = qMax<qint64>(0, elapsedMs) / 1000;
    // Integer division drops part seconds: 3725900 ms gives 3725 s, then 1 hour, 62 % 60 = 2
    // minutes and 5 seconds, shown as "01:02:05". Width 2 is a minimum, so 100 hours takes three
    // digits. Negative input was clamped and gives "00:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ROverLiveTotalInfo::sltShowOverLiveInfo()
{
    RLiveMgr* manager = RLiveMgr::getInstance();
    m_duration->setText(formatDuration(manager->m_liveDuration));
    m_diamond->setText(QString::number(manager->m_overLiveDiamondTotal));
    m_newFollowers->setText(QString::number(manager->m_overLiveNewFriendCount));
}

// Resets only the labels; the totals held by the manager stay as they are.
void ROverLiveTotalInfo::sltRestartLive()
{
    qInfo() << "重新开播";
    m_duration->setText(QStringLiteral("00:00:00"));
    m_diamond->setText(QStringLiteral("0"));
    m_newFollowers->setText(QStringLiteral("0"));
}
