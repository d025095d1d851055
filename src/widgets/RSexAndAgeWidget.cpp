/*
 * Builds a small tag with a picture and an age on a coloured container. setSexAndAge swaps the
 * picture and the colour through style sheets and writes the age as it is given, without a range
 * check. Until the first call the tag shows the man's picture and 18.
 */
#include "widgets/RSexAndAgeWidget.h"

#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RSexAndAgeWidget::RSexAndAgeWidget(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RSexAndAgeWidget"));
    }
    setWindowTitle(QStringLiteral("Form"));
    resize(31, 16);
    setStyleSheet(QStringLiteral("#widget_container{border-radius: 6px; background-color: rgb(0, 170, 231);}\n"
                                 "#label_age{font-family: 微软雅黑; font-size: 10px; color: #FFFFFF;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widget_container"));
    m_container->setFixedSize(31, 14);
    m_container->setAttribute(Qt::WA_StyledBackground);
    // A widget's own sheet wins over one inherited from its parent, so this colour, and later the
    // one from setSexAndAge, overrides the #widget_container rule, while the border radius of that
    // rule stays in force.
    m_container->setStyleSheet(QStringLiteral("background-color: rgb(0, 170, 231);"));
    layout->addWidget(m_container);
    auto* row = new QHBoxLayout(m_container);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    // Of the 31 px width, the margin takes 3 and the picture 10, which leaves 18 for the centred
    // age.
    row->setContentsMargins(3, 0, 0, 0);
    m_pic = new QLabel(m_container);
    m_pic->setObjectName(QStringLiteral("label_pic"));
    m_pic->setFixedSize(10, 10);
    m_pic->setStyleSheet(QStringLiteral("border-image: url(:/icon_man.png);"));
    m_pic->setScaledContents(true);
    row->addWidget(m_pic);
    m_age = new QLabel(m_container);
    m_age->setObjectName(QStringLiteral("label_age"));
    m_age->setMinimumSize(12, 10);
    m_age->setMaximumHeight(10);
    m_age->setText(QStringLiteral("18"));
    row->addWidget(m_age, 0, Qt::AlignHCenter);
}

RSexAndAgeWidget::~RSexAndAgeWidget() = default;

void RSexAndAgeWidget::setSexAndAge(int sex, int age)
{
    // Both branches set the picture and the colour, so a tag that is used again keeps nothing of
    // its previous look.
    if (sex == 1) {
        m_pic->setStyleSheet(QStringLiteral("border-image: url(:/icon_man.png);"));
        m_container->setStyleSheet(QStringLiteral("background-color: rgb(0, 170, 231);"));
    } else {
        m_pic->setStyleSheet(QStringLiteral("border-image: url(:/icon_women.png);"));
        m_container->setStyleSheet(QStringLiteral("background-color: #FF4C88;"));
    }
    m_age->setText(QString::number(age));
}
