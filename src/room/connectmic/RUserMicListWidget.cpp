/*
 * Lays out the connect-mic request panel: a header with a titled radio button above a stack whose
 * single page holds a scroll area. The constructor does everything, and it leaves the content
 * widget without rows or a layout. The button, scroll area and content widget are kept in members,
 * while the header, stack and page can be reached just as child objects.
 */
#include "room/connectmic/RUserMicListWidget.h"

#include "widgets/SkinStyle.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

RUserMicListWidget::RUserMicListWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RUserMicList"));
    setWindowTitle(QStringLiteral("Form"));
    resize(260, 161);
    // With the header's 36 px minimum, the smallest panel leaves at most 114 px of height for the
    // list.
    setMinimumSize(260, 150);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_7"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("widget_listButton"));
    header->setMinimumSize(260, 36);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#widget_listButton{background:#1B1A2C;border-top-left-radius:4px;"
                                         "border-top-right-radius:4px;}"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(10, 0, 0, 0);
    // The number in brackets is part of the text, so showing another count means setting the whole
    // text again.
    m_micButton = new QRadioButton(QStringLiteral("连麦申请(0)"), header);
    m_micButton->setObjectName(QStringLiteral("radioButton_mic"));
    m_micButton->setFixedHeight(18);
    m_micButton->setChecked(true);
    m_micButton->setToolTip(QStringLiteral("连麦申请"));
    // The indicator has one picture and no rule for the checked state, so it works as a plain icon
    // that looks the same either way.
    m_micButton->setStyleSheet(QStringLiteral("QRadioButton{color:#FFFFFF;font:14px \"微软雅黑\";}"
                                              "QRadioButton::indicator{width:18px;height:18px;"
                                              "image:url(:/micList.png);}"));
    headerLayout->addWidget(m_micButton);
    headerLayout->addItem(new QSpacerItem(34, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(header);

    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    stack->setMinimumWidth(260);
    auto* page = new QWidget(stack);
    page->setObjectName(QStringLiteral("page_mic"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(page);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea_micCon"));
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setMinimumWidth(260);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the content follow the viewport's width. With the horizontal bar switched off, a
    // content widget that kept its own size could be cut off with no way to scroll to the rest.
    m_scrollArea->setWidgetResizable(true);
    // Created without a parent because setWidget below takes ownership and reparents it.
    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("scrollAreaWidgetContents_mic"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    // The selector names the widget itself, so the dark background isn't inherited by widgets
    // placed inside it.
    m_content->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents_mic{background:#1B1A2C;}"));
    m_scrollArea->setWidget(m_content);
    pageLayout->addWidget(m_scrollArea);
    stack->addWidget(page);
    stack->setCurrentIndex(0);
    layout->addWidget(stack);

    // A sheet that can't be read leaves the default scroll bar in place; the panel works the same
    // without it.
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok)
        m_scrollArea->verticalScrollBar()->setStyleSheet(sheet);
}
