/*
 * Builds the bar in the constructor and turns clicks on its two buttons into signals. The slots in
 * between only emit, so closing and saving are left to whoever is connected.
 */
#include "widgets/ControlWidget.h"

#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

ControlWidget::ControlWidget(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("ControlWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(92, 31);
    // CaptureScreen places the bar with fixed offsets, so a change of these sizes shifts it
    // against the selection.
    setMinimumSize(90, 30);
    setMaximumSize(92, 31);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    // The style's default margins would leave too little of the 31 px height for the 25 px icon.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new QToolButton(this);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    cancel->setIcon(QIcon(QStringLiteral(":/ic_close.png")));
    cancel->setIconSize(QSize(25, 25));
    cancel->setAutoRaise(true);
    cancel->setToolTip(QStringLiteral("退出截图"));
    layout->addWidget(cancel);
    auto* finish = new QPushButton(this);
    finish->setObjectName(QStringLiteral("finishBtn"));
    finish->setMinimumWidth(50);
    finish->setStyleSheet(QStringLiteral("background: transparent;"));
    finish->setIcon(QIcon(QStringLiteral(":/control.jpg")));
    finish->setFlat(true);
    finish->setToolTip(QStringLiteral("完成截图"));
    finish->setText(QStringLiteral("完成"));
    layout->addWidget(finish);
    // These string-based connections are matched at run time, so renaming a slot compiles but
    // breaks its button.
    connect(cancel, SIGNAL(clicked()), this, SLOT(cancelBtn_slot()));
    connect(finish, SIGNAL(clicked()), this, SLOT(finishBtn_slot()));
}

ControlWidget::~ControlWidget() = default;

void ControlWidget::cancelBtn_slot()
{
    emit sigCancelPixmap();
}

void ControlWidget::finishBtn_slot()
{
    emit sigFinishPixmap();
}
