#include "widgets/RTitleBar.h"

#include "widgets/SkinStyle.h"
#include "widgets/StyledBackground.h"

#include <QHBoxLayout>
#include <QMouseEvent>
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

RTitleBar::~RTitleBar() = default;

void RTitleBar::setMoveWidget(QWidget* widget)
{
    m_moveWidget = widget;
}

void RTitleBar::hideMaxButton()
{
    m_maxButton->hide();
}

void RTitleBar::showMaxButton()
{
    m_maxButton->show();
}

void RTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void RTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_moveWidget && parentWidget()) {
        m_moveWidget->move(parentWidget()->pos() + (event->globalPos() - m_lastPos));
        m_lastPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void RTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void RTitleBar::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
