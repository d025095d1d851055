/*
 * Builds a fixed-size frameless dialog once, then refills its scroll area with one row per voter
 * on each call. The constructor lays out the frame, the scrolling container m_main with its
 * layout, the decorations and two buttons that both close the dialog. setUserList deletes the old
 * rows through m_rowCleanup, adds the new ones to m_layout and shows the dialog itself, so a
 * caller needs no separate show(). Closing leaves the rows in place; they go with the next
 * setUserList or with the dialog.
 */
#include "room/vote/rVotedUserList.h"

#include "room/vote/rVoteAvatar.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/SkinStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

rVotedUserList::rVotedUserList(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rVotedUserList"));
    setWindowTitle(QStringLiteral("投票人列表"));
    setFixedSize(377, 600);
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
    QWidget* frame
        = shell->addFrame({ QStringLiteral("frame_main"), {},
                              QStringLiteral("#frame_main\n{\n\tborder-image: url(:/vote/vote/bg.png);\n}") },
            QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    shell->setEscape(FramelessShell::Escape::Closes);
    auto* center = new QFrame(frame);
    center->setObjectName(QStringLiteral("frame_center"));
    center->setGeometry(28, 140, 321, 430);
    center->setStyleSheet(QStringLiteral("#frame_center\n{\n\tbackground-color: rgb(255, 255, 255);\n}"));
    auto* centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->setSpacing(0);
    auto* header = new QLabel(QStringLiteral("全部投票用户"), center);
    header->setObjectName(QStringLiteral("label"));
    header->setFixedHeight(40);
    header->setStyleSheet(QStringLiteral(
        "font-size: 16px;\nfont-family: 微软雅黑;\nfont-weight:bold;\ncolor: #000000;\npadding-left:15px;\n"));
    centerLayout->addWidget(header);
    auto* scroll = new QScrollArea(center);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { border:none; background: transparent; }\nQScrollArea > QWidget > "
                       "QWidget { background: transparent; }\n"));
    // Created without a parent because scroll->setWidget takes ownership. The layout is installed
    // before that call: with QScrollArea, a layout added afterwards leaves the content invisible
    // until it is shown separately.
    m_main = new QWidget;
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setStyleSheet(
        QStringLiteral("QLabel\n{\n\tfont-size: 14px;\n\tfont-family: 微软雅黑;\n\tcolor: #000000;\n}"));
    m_layout = new QVBoxLayout(m_main);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(15, 0, 0, 0);
    // setWidgetResizable stretches m_main to the height of the view, so a short list needs this to
    // stay packed at the top.
    m_layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_main);
    centerLayout->addWidget(scroll);
    bool read = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("scrollbar.qss"), &read);
    if (read)
        scroll->verticalScrollBar()->setStyleSheet(scrollBar);

    FramelessShell::label({ QStringLiteral("label_top"), QRect(21, 116, 335, 26),
                              QStringLiteral("#label_top{\nborder-image: url(:/vote/vote/gaizi.png);\n}"), {}, true },
        frame);
    const QString closeStyle = QStringLiteral("QPushButton\n{\n\tborder-image: url(%1);\n}");
    auto* close = FramelessShell::button({ QStringLiteral("pushButton_close"), QRect(323, 46, 34, 37),
                                             closeStyle.arg(QStringLiteral(":/vote/vote/close.png")), {}, true },
        frame);
    auto* back = FramelessShell::button({ QStringLiteral("pushButton_back"), QRect(20, 46, 34, 37),
                                            closeStyle.arg(QStringLiteral(":/vote/vote/back.png")), {}, true },
        frame);
    for (QPushButton* button : { close, back }) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QStringLiteral("关闭"));
        connect(button, &QPushButton::clicked, this, &QDialog::close);
    }
    // Spans x 55 to 320, between the back button, which ends at 54, and the close button, which
    // starts at 323. A later sibling lies on top, so a wider frame would take clicks meant for the
    // buttons.
    auto* top = new QFrame(frame);
    top->setObjectName(QStringLiteral("frame_top"));
    top->setGeometry(55, 37, 265, 85);
    FramelessShell::label({ QStringLiteral("label_icon"), QRect(58, 4, 32, 53),
                              QStringLiteral("#label_icon{\nborder-image: url(:/vote/vote/hands.png);\n}") },
        top);
    auto* title = FramelessShell::label(
        { QStringLiteral("label_item"), QRect(53, 43, 162, 44),
            QStringLiteral(
                "\tborder-image: url(:/vote/vote/dangqiantoupiao.png);\n\tfont-size:16px;\n\tfont-family:微软雅黑;\n\t"
                "font-weight:bold;\n\tcolor:rgba(35,33,41,1);\n"),
            QStringLiteral("投票人列表"), true },
        top);
    title->setAlignment(Qt::AlignCenter);
    // The icon reaches down to y 57 while the title starts at y 43. As the later sibling the title
    // would cover the icon's lower part, so it is moved to the bottom of the stack.
    title->lower();
}

rVotedUserList::~rVotedUserList()
{
    m_rowCleanup.clear();
}

// Integer division drops the unwanted digits before the floating-point step: 19999 / 1000 is 19,
// shown as 1.9W票. The larger unit is tested first, so 99999999 gives 9999.9W票 and 100000000 gives
// 1.0E票.
QString rVotedUserList::ticketText(qint64 n)
{
    if (n >= 100000000)
        return QString::number((n / 10000000) / 10.0, 'f', 1) + QStringLiteral("E票");
    if (n >= 10000)
        return QString::number((n / 1000) / 10.0, 'f', 1) + QStringLiteral("W票");
    return QString::number(n) + QStringLiteral("票");
}

// Each voter is exactly one layout item, and a deleted row leaves the layout by itself, so the
// count is right directly after a refill.
int rVotedUserList::rowCount() const
{
    return m_layout->count();
}

// An empty list still opens the dialog, with just the header above an empty area.
void rVotedUserList::setUserList(const QVector<stVoteJoinRankInfo>& users)
{
    m_rowCleanup.clear();
    for (const stVoteJoinRankInfo& user : users) {
        auto* row = new QWidget(m_main);
        // The row's children are placed by geometry, not by a layout, so the row has no useful
        // size hint and needs a fixed height: 60 pixels of content plus the separator at y 60.
        row->setFixedHeight(61);
        m_layout->addWidget(row);
        m_rowCleanup.add(row);
        auto* avatar = new QLabel(row);
        avatar->setGeometry(0, 10, 40, 40);
        setVoteAvatar(avatar, user.userId);
        auto* box = new QFrame(row);
        box->setGeometry(50, 0, 240, 61);
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(box);
        name->setObjectName(QStringLiteral("label_nickName"));
        // Nicknames are user input; plain text keeps markup in them from being rendered.
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(QStringLiteral("background:white;"));
        name->setMinimumWidth(150);
        name->setText(name->fontMetrics().elidedText(user.nickName, Qt::ElideRight, 150));
        auto* tickets = new QLabel(ticketText(user.ticketNum), box);
        tickets->setObjectName(QStringLiteral("label_ticket"));
        tickets->setMinimumWidth(80);
        tickets->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxLayout->addWidget(name);
        boxLayout->addStretch();
        boxLayout->addWidget(tickets);
        auto* line = new QFrame(row);
        line->setGeometry(0, 60, 295, 1);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: #C6C4DD;"));
    }
    show();
    raise();
}
