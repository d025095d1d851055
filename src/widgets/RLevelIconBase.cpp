/*
 * Builds a fixed-size badge filled by one background widget and lets subclasses add a capsule or
 * shrink the whole to a picture. The layout has no margins, so the background follows each new
 * badge size.
 */
#include "widgets/RLevelIconBase.h"

#include <QVBoxLayout>
#include <QVariant>

RLevelIconBase::RLevelIconBase(const QString& className, const QSize& size, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(className);
    setFixedSize(size);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(m_background);
}

RLevelIconBase::~RLevelIconBase() = default;

QWidget* RLevelIconBase::addContainer()
{
    auto* container = new QWidget(m_background);
    container->setObjectName(QStringLiteral("widget_container"));
    // The capsule is in no layout, so it keeps this place, x 4 to 42 and y 3 to 17, when the badge
    // shrinks.
    container->setGeometry(4, 3, 38, 14);
    container->setAttribute(Qt::WA_StyledBackground);
    return container;
}

void RLevelIconBase::shrinkToPicture(int w, int h)
{
    setFixedSize(w, h);
    m_background->setAttribute(Qt::WA_TranslucentBackground);
}

void RLevelIconBase::setMouseHover(bool hover)
{
    m_background->setProperty("MouseHover", hover);
}
