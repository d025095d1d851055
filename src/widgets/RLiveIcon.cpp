/*
 * Lays out a star picture and a number side by side in a rounded pink container, coloured by style
 * rules that match the object names set here. The number starts at 0 and setLevel() replaces its
 * text.
 */
#include "widgets/RLiveIcon.h"

#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RLiveIcon::RLiveIcon(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RLiveIcon"));
    }
    setWindowTitle(QStringLiteral("Form"));
    resize(30, 14);
    setMaximumHeight(16);
    setStyleSheet(QStringLiteral("#widget_container{border-radius: 6px; background: rgb(255, 128, 200);}\n"
                                 "#label_liveLevel{color: white;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    // The star takes 12 of the 30 pixels and the row has no margins or spacing, which leaves 18
    // for the number.
    container->setFixedSize(30, 14);
    // Lets the plain container paint the background colour from the style sheet.
    container->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(container);
    auto* row = new QHBoxLayout(container);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto* star = new QLabel(container);
    star->setObjectName(QStringLiteral("label_star"));
    star->setFixedSize(12, 12);
    star->setPixmap(QPixmap(QStringLiteral(":/masterLevel1.png")));
    star->setScaledContents(true);
    row->addWidget(star);
    m_level = new QLabel(container);
    m_level->setObjectName(QStringLiteral("label_liveLevel"));
    m_level->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_level->setText(QStringLiteral("0"));
    row->addWidget(m_level);
}

RLiveIcon::~RLiveIcon() = default;

// The number is shown as given, so 12 becomes "12"; no range is applied.
void RLiveIcon::setLevel(int level)
{
    m_level->setText(QString::number(level));
}
