/*
 * Builds an 18 x 18 frameless widget whose margin-free layouts stretch a single label over its
 * whole area. The label is given no picture; setting an id stores it for cuteId() and hides the
 * widget.
 */
#include "widgets/RCuteType.h"
#include "widgets/WindowPolicy.h"

#include <QLabel>
#include <QVBoxLayout>

RCuteType::RCuteType(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RCuteType"));
    setFixedSize(18, 18);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(background);
    auto* inner = new QVBoxLayout(background);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(background);
    label->setObjectName(QStringLiteral("label_cuteType"));
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label);
    // Adds to the present flags instead of replacing them. Changing flags hides a visible widget,
    // so this is done during construction.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
}

RCuteType::~RCuteType() = default;

void RCuteType::setCuteId(QString cuteId)
{
    // The id is kept even though nothing is drawn. An explicit hide() also holds when the parent
    // is shown later.
    m_cuteId = cuteId;
    // No icon source exists for any pretty-number type: the icon stays hidden.
    hide();
}
