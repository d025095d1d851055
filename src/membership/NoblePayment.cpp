#include "membership/NoblePayment.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoblePayment::NoblePayment(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoblePayment"));
    resize(464, 536);
    setWindowTitle(QStringLiteral("贵族购买提示"));
    setStyleSheet(QStringLiteral("* { font-family: 微软雅黑; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame { background: white; border-radius: 8px; }"));
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(frame);
    top->setObjectName(QStringLiteral("widgetTop"));
    top->setFixedHeight(48);
    top->setStyleSheet(QStringLiteral("#widgetTop { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 #8712FF, stop:1 #33B4FF); border-top-left-radius: 8px; "
                                      "border-top-right-radius: 8px; }"));
    m_title = new QLabel(QStringLiteral("贵族购买提示"), top);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_title->setGeometry(20, 12, 300, 24);
    m_title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: white;"));
    auto* close = new QPushButton(top);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setGeometry(424, 12, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border-image: url(:/panel_close.png);"));
    column->addWidget(top);
    auto* main = new QWidget(frame);
    main->setObjectName(QStringLiteral("widgetMain"));
    column->addWidget(main, 1);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

NoblePayment::~NoblePayment() = default;
