#include "im/friends/IMFriendListWidget.h"

#include "im/friends/rIMToolBoxChild.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

int IMFriendListWidget::s_hideDelayMs = 100;

IMFriendListWidget::IMFriendListWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout)
{
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("widget_sections"));
    m_layout->setContentsMargins(0, 10, 0, 10);
    m_layout->setSpacing(0);
    m_content->setLayout(m_layout);
    m_stretch.addContent(m_content);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea_friends"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignLeft);
    m_scrollArea->setWidget(&m_stretch);
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    if (read) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(sheet);
    }
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setStyleSheet(QStringLiteral("border-style: none;background-color: rgba(255, 255, 255, 0%);"));
    outer->addWidget(m_scrollArea);
    setLayout(outer);
    setStyleSheet(QStringLiteral("QWidget{border-style: none;background-color: transparent;}"));

    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &IMFriendListWidget::sltValueChanged);

    // Pinned over the list's top edge as a child of the list, not as a window
    // of its own: a window floated over every panel the home window opens
    // over the list (the fans-club form among them) and lagged behind the
    // home window when it moved.
    m_floatingHeader = new rIMToolBoxChild(this);
    m_floatingHeader->setFixedSize(321, 60);
    m_floatingHeader->hide();
    connect(m_floatingHeader, &rIMToolBoxChild::sigMouseClickeds, this, [this](E_ChatGroupType type) {
        emit rSignalsMgr::getInstance()->sigIMToolBoxClicked(type);
        m_scrollArea->verticalScrollBar()->setValue(0);
    });
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigIMToolBoxMoveEvent, this,
        &IMFriendListWidget::placeFloatingHeader);
}

IMFriendListWidget::~IMFriendListWidget()
{
    // The scroll area holds the member stretch widget: take it back first.
    m_scrollArea->takeWidget();
}

void IMFriendListWidget::addItem(QWidget* section)
{
    if (m_layout->count() > 1) {
        delete m_layout->takeAt(m_layout->count() - 1);
    }
    m_sections.insert(m_nextId++, section);
    m_layout->addWidget(section);
    m_layout->addStretch(0);
}

void IMFriendListWidget::addStretch()
{
    m_layout->addStretch(0);
}

void IMFriendListWidget::sltValueChanged(int value)
{
    if (value == 0) {
        // The header stays a moment after the list is back at its top; a
        // timer, so the window keeps answering meanwhile.
        QPointer<IMFriendListWidget> self(this);
        QTimer::singleShot(s_hideDelayMs, this, [self] {
            if (self && self->m_scrollArea->verticalScrollBar()->value() == 0) {
                self->m_floatingHeader->hide();
            }
        });
        return;
    }
    if (m_sections.isEmpty()) {
        m_floatingHeader->hide();
        return;
    }
    // The last section whose top lies above the top of the view.
    int best = m_sections.value(0) ? m_sections.value(0)->y() - 10 - value : 0;
    int index = 0;
    for (int i = 0; i < m_nextId; ++i) {
        QWidget* section = m_sections.value(i);
        if (!section) {
            continue;
        }
        const int y = section->y() - 10 - value;
        if (best < y && y < 0) {
            best = y;
            index = i;
        }
    }
    if (best < 0) {
        m_floatingHeader->setGroupIndex(index);
        placeFloatingHeader();
        m_floatingHeader->show();
    } else {
        m_floatingHeader->hide();
    }
}

void IMFriendListWidget::placeFloatingHeader()
{
    m_floatingHeader->move(0, 0);
    m_floatingHeader->raise();
}

void IMFriendListWidget::showEvent(QShowEvent* event)
{
    sltValueChanged(m_scrollArea->verticalScrollBar()->value());
    QWidget::showEvent(event);
}

void IMFriendListWidget::hideEvent(QHideEvent* event)
{
    m_floatingHeader->hide();
    QWidget::hideEvent(event);
}

void IMFriendListWidget::resizeEvent(QResizeEvent* event)
{
    placeFloatingHeader();
    QWidget::resizeEvent(event);
}
