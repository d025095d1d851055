#include "membership/RGuardsHelp.h"

#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHeaderHeight = 48;

struct Answer
{
    const char* questionName;
    const char* question;
    const char* answerName;
    const char* answer; // empty: the privileges picture
};

const Answer kAnswers[] = {
    { "label_1", "1 什么是守护团？", "label_2",
        "守护团是粉丝和自己喜欢的主播之间的一种特别的联系。加入真爱团象征着粉丝与主播联系更加亲密。"
        "除了能获得各种专属福利，还能获得主播特别关注" },
    { "label_3", "2 如何加入守护团？", "label_4",
        "通过主播头像下方的“守护团”入口打开守护团卡片。点击“加入守护团”,付费成功后，就能成为守护团成员。"
        "速速加入守护团，与主播建立亲密关系啦~" },
    { "label_5", "3 加入守护团有什么特权？", "label_i1", "" },
    { "label_6", "4 粉丝勋章会熄灭吗？", "label_8",
        "守护团每次购买后的有效期为您购买的守护时长，可续期或再次购买。到期后粉丝勋章会消失，座驾到期，"
        "且进入直播间不再有进场特效。续期或再次购买后，粉丝勋章重新点亮，并重新获得进场特效。" },
    { "label_7", "5 守护特权", "label_9", "在守护主播的房间内，不会被普通管理员或场控操作踢出\n房间和禁止发言。" },
};

} // namespace

RGuardsHelp::RGuardsHelp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RGuardsHelp"));
    setWindowTitle(QStringLiteral("守护团帮助"));
    setFixedSize(477, 656);
    setStyleSheet(QStringLiteral("* { font-family: 微软雅黑; }"));
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame { background: white; border-radius: 2px; }") },
        QMargins(2, 2, 2, 2), QStringLiteral("gridLayout"), FramelessShell::Panel::Bare);
    shell->addShadow(5, Qt::black);
    shell->addStrip({ QStringLiteral("label_image"), QRect(0, 0, 473, kHeaderHeight),
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(176, 125, 238), "
                       "stop:1 rgb(248, 112, 194)); border-top-left-radius: 2px; border-top-right-radius: 2px;") });
    shell->addTitle({ QStringLiteral("label_name"), QRect(20, 12, 200, 24),
        QStringLiteral("font-size: 16px; font-weight: bold; color: white; background: transparent;"),
        QStringLiteral("守护团帮助") });
    shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(434, 13, 23, 23),
        QStringLiteral("border-image: url(:/panel_close.png);") });

    auto* body = new QWidget(frame);
    body->setGeometry(30, kHeaderHeight + 16, 421, 652 - kHeaderHeight - 24);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const Answer& entry : kAnswers) {
        auto* question = new QLabel(QString::fromUtf8(entry.question), body);
        question->setObjectName(QLatin1String(entry.questionName));
        question->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold; color: #222324;"));
        column->addWidget(question);
        auto* answer = new QLabel(body);
        answer->setObjectName(QLatin1String(entry.answerName));
        if (*entry.answer) {
            answer->setText(QString::fromUtf8(entry.answer));
            answer->setWordWrap(true);
            answer->setFixedWidth(411);
            answer->setStyleSheet(QStringLiteral("font-size: 12px; color: #606366;"));
        } else {
            answer->setFixedSize(421, 177);
            answer->setStyleSheet(QStringLiteral("border-image: url(:/zat_jctx_pre.png);"));
        }
        column->addWidget(answer);
    }
    column->addStretch();
}

RGuardsHelp::~RGuardsHelp() = default;
