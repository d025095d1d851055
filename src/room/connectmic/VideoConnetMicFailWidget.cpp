#include "room/connectmic/VideoConnetMicFailWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

VideoConnetMicFailWidget::VideoConnetMicFailWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("videoConnetMicFail"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(340, 207);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "#frame{background:#FFFFFF;border-radius:4px;}"
        "#label{color:#FFFFFF;font:16px \"微软雅黑\";padding-left:24px;border-top-left-radius:4px;"
        "border-top-right-radius:4px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"
        "#label_txt{font:14px \"微软雅黑\";color:rgba(34,35,36,1);}"
        "#pushButton_close{border-image:url(:/panel_close.png);}"
        "#pushButton_close:hover{background:rgb(255,84,57);}"
        "#pushButton_save{color:#FFFFFF;font:11px \"微软雅黑\";border-radius:2px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"));

    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(340, 207);
    layout->addWidget(frame, 0, 0);
    auto* title = new QLabel(QStringLiteral("提示"), frame);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 0, 340, 46);
    auto* text = new QLabel(QStringLiteral("请先前往APP实名认证！"), frame);
    text->setObjectName(QStringLiteral("label_txt"));
    text->setGeometry(0, 91, 340, 20);
    text->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(305, 10, 24, 24);
    auto* ok = new QPushButton(QStringLiteral("确定"), frame);
    ok->setObjectName(QStringLiteral("pushButton_save"));
    ok->setGeometry(120, 159, 100, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void VideoConnetMicFailWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < 48) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void VideoConnetMicFailWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void VideoConnetMicFailWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
