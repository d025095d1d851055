/*
 * Covers the window given to setMaskParent and stays hidden until showForDialog. The constructor's
 * parent does not count as the mask parent.
 */
#include "widgets/MaskWidget.h"

#include "widgets/WidgetResources.h"

#include <QDialog>

MaskWidget::MaskWidget(QWidget* parent)
    : QLabel(parent)
{
    peltra::initWidgetResources();
    setStyleSheet(QStringLiteral("background-image: url(:/vote/vote/mc.png);"));
}

MaskWidget::~MaskWidget() = default;

void MaskWidget::setMaskParent(QWidget* parent)
{
    if (!parent || parent == m_maskParent) {
        return;
    }
    m_maskParent = parent;
    setParent(parent);
    setGeometry(parent->rect());
    close();
}

void MaskWidget::showForDialog(QDialog* dialog)
{
    if (!m_maskParent) {
        return;
    }
    // The unique connection lets the same dialog be shown repeatedly without piling up
    // connections.
    connect(dialog, &QDialog::finished, this, &QWidget::close, Qt::UniqueConnection);
    show();
}
