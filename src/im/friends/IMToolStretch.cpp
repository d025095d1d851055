/*
 * Sets up one column without margins, in which addContent places each widget and then a stretch
 * below it.
 */
#include "im/friends/IMToolStretch.h"

#include <QVBoxLayout>

IMToolStretch::IMToolStretch(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

IMToolStretch::~IMToolStretch() = default;

void IMToolStretch::addContent(QWidget* content)
{
    m_layout->addWidget(content);
    m_layout->addStretch(0);
}
