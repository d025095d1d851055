/*
 * Builds a bar of fixed height with one line of white text on grey. The style rules select by
 * object name, so the names of the bar and its label must stay in step with the sheet.
 */
#include "widgets/RLiveNotifyBar.h"

#include <QLabel>
#include <QVBoxLayout>

RLiveNotifyBar::RLiveNotifyBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RLiveNotifyBar"));
    setWindowTitle(QStringLiteral("RLiveNotifyBar"));
    resize(703, 30);
    // Equal limits pin the height at 30, while the width of 703 is only a starting value.
    setMinimumHeight(30);
    setMaximumHeight(30);
    // The bar's own background comes from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RLiveNotifyBar\n{\n\tfont: 75 10pt \"微软雅黑\";\n"
                                 "\tbackground-color: rgb(194, 194, 194);\n}\n\n#label\n{\n\tcolor: white;\n}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(15, 0, 0, 0);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setText(QStringLiteral("当前预览中，仅自己可见"));
    verticalLayout->addWidget(label);
}

RLiveNotifyBar::~RLiveNotifyBar() = default;
