/*
 * Places a small flash widget over the left end of a push button, which owns it as its parent, and
 * forwards playLocalFlash to it.
 */
#include "widgets/rFlashButton.h"

#include "widgets/WidgetFlash.h"

rFlashButton::rFlashButton(QWidget* parent)
    : QPushButton(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("rFlashButton"));
    }
    resize(72, 25);
    setStyleSheet(QStringLiteral("border-radius: 12px;"));
    setWindowTitle(QStringLiteral("rFlashButton"));
    m_flashWidget = new WidgetFlash(this);
    m_flashWidget->setObjectName(QStringLiteral("flashWidget"));
    // No layout holds it, so it stays here when the button is resized.
    m_flashWidget->setGeometry(6, 4, 16, 16);
}

rFlashButton::~rFlashButton() = default;

void rFlashButton::playLocalFlash(QString name, QString folder)
{
    m_flashWidget->playLocalFlash(name, folder, 0.5f, 0);
}
