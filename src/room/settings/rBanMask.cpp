/*
 * Covers a video view with a black warning panel for a limited time. The constructor builds the
 * panel and connects a single-shot timer; showMask stores the user and starts that timer, and
 * hideMask, reached by the timeout or called from outside, undoes both.
 */
#include "room/settings/rBanMask.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

rBanMask::rBanMask(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rBanMask"));
    setWindowTitle(QStringLiteral("rBanMask"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame\n{\nbackground: #000000;\n}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(100, 0, 100, 0);
    // This expanding spacer and the one after the text share the spare height, which keeps icon
    // and text vertically centred.
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("label_image"));
    image->setFixedSize(30, 30);
    image->setPixmap(QPixmap(QStringLiteral(":/Room/RoomInfo/ico_warn.png")));
    image->setScaledContents(true);
    inner->addWidget(image, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("当前直播内容涉嫌违规，主播正在整改中…"), frame);
    text->setObjectName(QStringLiteral("label_text"));
    text->setStyleSheet(QStringLiteral("color: #FFFFFF;\nfont: 14px \"Microsoft YaHei UI\";"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    inner->addWidget(text);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &rBanMask::hideMask);
}

// The milliseconds are computed in 64 bits because they can pass the int range: 30 seconds give
// 30000 ms, while 2147484 seconds give 2147484000, which is cut to 2147483647 ms. Starting a
// running timer restarts it, so the newest accepted call sets the end.
void rBanMask::showMask(const QString& userId, int seconds)
{
    if (userId.isEmpty() || seconds <= 0) {
        return;
    }
    m_userId = userId;
    // A ban longer than a timer can count stays until it is lifted otherwise.
    m_hideTimer.start(int(qMin<qint64>(qint64(seconds) * 1000, std::numeric_limits<int>::max())));
    show();
}

void rBanMask::hideMask()
{
    m_userId.clear();
    m_hideTimer.stop();
    hide();
}
