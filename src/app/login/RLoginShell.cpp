#include "app/login/RLoginShell.h"

#include <QFrame>
#include <QGridLayout>

QFrame* rBuildLoginShell(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("登录"));
    window->setFixedSize(356, 494);
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QGridLayout(window);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(352, 490);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame{background:white;border-radius:8px;}"));
    layout->addWidget(frame);
    return frame;
}
