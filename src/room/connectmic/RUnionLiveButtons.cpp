/*
 * Shows two of four action buttons at a time, depending on whether the user is idle, live or
 * queued. The three public methods each name their pair and leave the switching and resizing to
 * showOnly; the exit button belongs to every pair. Until one of them is called, none of the four
 * is hidden.
 */
#include "room/connectmic/RUnionLiveButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

RUnionLiveButtons::RUnionLiveButtons(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RUnionLiveButtons"));
    setWindowTitle(QStringLiteral("RLiveButtons"));
    // Fits all four buttons: 4 x 200 plus 3 gaps of 6 plus margins of 3 on both sides is 824, and
    // 40 plus 6 is 46 high.
    resize(824, 46);
    setStyleSheet(QStringLiteral("#widget_container{background:#FFFFFF;}"
                                 "QPushButton{color:#FFFFFF;background:#0078FF;border-radius:2px;"
                                 "font:75 16px \"微软雅黑\";}"
                                 "QPushButton:hover{background:rgb(28,196,252);}"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    container->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(container);
    auto* row = new QHBoxLayout(container);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(3, 3, 3, 3);
    // The order of the calls below is the order of the buttons from left to right.
    const auto button = [container, row](const char* name, const QString& text) {
        auto* b = new QPushButton(text, container);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(200, 40);
        row->addWidget(b);
        return b;
    };
    m_add = button("pushButton_addUnionLiveList", QStringLiteral("排麦"));
    m_remove = button("pushButton_removeUnionLiveList", QStringLiteral("退出排麦"));
    m_down = button("pushButton_downUnionLive", QStringLiteral("下播"));
    m_exit = button("pushButton_exitUnionLiveRoom", QStringLiteral("退出直播间"));
}

void RUnionLiveButtons::showOnly(QPushButton* first, QPushButton* second)
{
    for (QPushButton* b : { m_add, m_remove, m_down, m_exit }) {
        b->setVisible(b == first || b == second);
    }
    // The resize waits until the layout has taken in the changed visibility; two buttons then need
    // 200 + 6 + 200 + 6 = 412 px. Using this as context drops the call if the strip is deleted
    // first.
    QTimer::singleShot(10, this, &QWidget::adjustSize);
}

void RUnionLiveButtons::showIdleButtons()
{
    showOnly(m_add, m_exit);
}

void RUnionLiveButtons::showLiveButtons()
{
    showOnly(m_down, m_exit);
}

void RUnionLiveButtons::showQueuedButtons()
{
    showOnly(m_remove, m_exit);
}
