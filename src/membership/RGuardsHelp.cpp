#include "membership/RGuardsHelp.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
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
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(473, 652);
    frame->setStyleSheet(QStringLiteral("#frame { background: white; border-radius: 2px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    frame->setGraphicsEffect(shadow);
    grid->addWidget(frame, 0, 0);

    auto* header = new QLabel(frame);
    header->setObjectName(QStringLiteral("label_image"));
    header->setGeometry(0, 0, 473, kHeaderHeight);
    header->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(176, 125, "
                                         "238), stop:1 rgb(248, 112, 194)); border-top-left-radius: 2px; "
                                         "border-top-right-radius: 2px;"));
    auto* name = new QLabel(QStringLiteral("守护团帮助"), frame);
    name->setObjectName(QStringLiteral("label_name"));
    name->setGeometry(20, 12, 200, 24);
    name->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: white; background: transparent;"));
    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(434, 13, 23, 23);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border-image: url(:/panel_close.png);"));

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

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

RGuardsHelp::~RGuardsHelp() = default;

void RGuardsHelp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < kHeaderHeight) {
        m_bPressed = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void RGuardsHelp::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bPressed && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void RGuardsHelp::mouseReleaseEvent(QMouseEvent* event)
{
    m_bPressed = false;
    QWidget::mouseReleaseEvent(event);
}
