/*
 * Builds the common widget tree of a settings window: a container filling it, with a title bar of
 * fixed height above a body. The returned pointers do not own the widgets; Qt's parent chain
 * deletes them with the window. Each part gets an object name that style sheets and lookups can
 * use.
 */
#include "live/media/LiveSettingsShell.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LiveSettingsShell LiveSettingsShell::build(QWidget* window, const QString& title, int titleHeight)
{
    LiveSettingsShell shell;
    // The layout installs itself on the window, so the window must not have a layout yet.
    auto* outer = new QVBoxLayout(window);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    shell.container = new QWidget(window);
    shell.container->setObjectName(QStringLiteral("widget_container"));
    outer->addWidget(shell.container);
    auto* inner = new QVBoxLayout(shell.container);
    inner->setObjectName(QStringLiteral("verticalLayout_3"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);

    shell.titleBar = new QWidget(shell.container);
    shell.titleBar->setObjectName(QStringLiteral("widget_liveOptionTitle"));
    shell.titleBar->setFixedHeight(titleHeight);
    inner->addWidget(shell.titleBar);
    // Band and name are in no layout and get no geometry here; the caller places them.
    shell.band = new QLabel(shell.titleBar);
    shell.band->setObjectName(QStringLiteral("label"));
    shell.name = new QLabel(title, shell.titleBar);
    shell.name->setObjectName(QStringLiteral("label_Name"));
    shell.hideButton = new QPushButton(shell.titleBar);
    shell.hideButton->setObjectName(QStringLiteral("pushButton_hide"));
    shell.hideButton->setGeometry(333, 12, 24, 24);
    shell.hideButton->setCursor(Qt::PointingHandCursor);

    shell.body = new QWidget(shell.container);
    shell.body->setObjectName(QStringLiteral("widget"));
    inner->addWidget(shell.body);
    return shell;
}

QLabel* LiveSettingsShell::label(const QString& text, const QString& objectName, QWidget* parent, const QRect& geometry)
{
    auto* item = new QLabel(text, parent);
    item->setObjectName(objectName);
    // The geometry is relative to the parent, as no layout manages the label.
    item->setGeometry(geometry);
    return item;
}
