#include "im/friends/IMFriendListWidget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

IMFriendListWidget::IMFriendListWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea_friends"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea{background:transparent;border:none;}"
                       "QScrollBar:vertical{background:transparent;width:6px;margin:0;}"
                       "QScrollBar::handle:vertical{background:rgba(255,255,255,40);border-radius:3px;min-height:30px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"));
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("widget_sections"));
    content->setStyleSheet(QStringLiteral("#widget_sections{background:transparent;}"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 4, 0, 0);
    m_column->setSpacing(0);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
}

IMFriendListWidget::~IMFriendListWidget() = default;

void IMFriendListWidget::addItem(QWidget* item)
{
    int at = m_column->count();
    // Above a stretch already added.
    if (at > 0 && m_column->itemAt(at - 1)->spacerItem()) {
        --at;
    }
    m_column->insertWidget(at, item);
}

void IMFriendListWidget::addStretch()
{
    m_column->addStretch(1);
}
