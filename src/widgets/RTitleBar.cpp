/*
 * Lays out three buttons at the right of a bar, passes their clicks on as signals and makes the
 * bar the grip for dragging another widget. The buttons do nothing to a window themselves; that is
 * left to whoever connects to the signals. The bar deletes the drag object it holds when the moved
 * widget changes and when it is destroyed itself.
 */
#include "widgets/RTitleBar.h"

#include "widgets/RWindowDrag.h"
#include "widgets/SkinStyle.h"
#include "widgets/StyledBackground.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

RTitleBar::RTitleBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RTitleBar"));
    setWindowTitle(QStringLiteral("RTitleBar"));
    resize(306, 32);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 9, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Each call appends to the layout, so the order of the calls is the order of the buttons on
    // the bar.
    auto makeButton = [this, layout](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(25, 25);
        layout->addWidget(button);
        return button;
    };
    QPushButton* minButton = makeButton("pushButton_min");
    m_maxButton = makeButton("pushButton_max");
    QPushButton* closeButton = makeButton("pushButton_close");

    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("titleBar.qss"), &ok);
    if (ok) {
        setStyleSheet(sheet);
    }
    connect(closeButton, SIGNAL(clicked()), this, SIGNAL(sigClose()));
    connect(m_maxButton, SIGNAL(clicked()), this, SIGNAL(sigMax()));
    connect(minButton, SIGNAL(clicked()), this, SIGNAL(sigMin()));
}

RTitleBar::~RTitleBar()
{
    delete m_drag.data();
}

void RTitleBar::setMoveWidget(QWidget* widget)
{
    if (widget == m_moveWidget) {
        return;
    }
    // The old drag goes first, or the bar would move two widgets. The QPointer then reads null, so
    // a null widget leaves the bar without a drag.
    delete m_drag.data();
    m_moveWidget = widget;
    if (widget) {
        m_drag = RWindowDrag::byGrip(widget, this);
    }
}

void RTitleBar::hideMaxButton()
{
    m_maxButton->hide();
}

void RTitleBar::showMaxButton()
{
    m_maxButton->show();
}

void RTitleBar::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
