/*
 * Lays out a small activity box in code: it styles the box itself, then creates the animation and
 * the two labels as its children and hands back pointers to them. The box owns the children, so
 * the pointers are valid only as long as it lives.
 */
#include "activity/ActivityBoxForm.h"

#include "widgets/WidgetFlash.h"

#include <QLabel>

namespace activitybox {

Form setupForm(QWidget* box, const QString& objectName, const QString& styleSheet)
{
    box->setObjectName(objectName);
    box->resize(50, 50);
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(styleSheet);
    Form form;
    form.flash = new WidgetFlash(box);
    form.flash->setObjectName(QStringLiteral("widget_flash"));
    form.flash->setGeometry(4, 4, 42, 42);
    // Created after the animation, so the badge is drawn over the corner where the two overlap.
    form.labelNum = new QLabel(QStringLiteral("0"), box);
    form.labelNum->setObjectName(QStringLiteral("label_num"));
    form.labelNum->setGeometry(32, 0, 16, 16);
    form.labelNum->setAlignment(Qt::AlignCenter);
    form.labelNum->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);\nfont-size:9px;\n"
                                                "background-color: rgba(255,52,52,100%);\nborder-radius: 7px;"));
    form.labelText = new QLabel(QStringLiteral("30s"), box);
    form.labelText->setObjectName(QStringLiteral("label_text"));
    // 10 + 30 + 10 makes the 50 of the box, so the strip is centred, and it ends at 49, just
    // inside the lower edge.
    form.labelText->setGeometry(10, 33, 30, 16);
    form.labelText->setAlignment(Qt::AlignCenter);
    form.labelText->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 0.7);\nborder-radius: 8px;\n"
                                                 "color: #FFFFFF;\nfont-size: 9px;\npadding-top:-2px;"));
    return form;
}

} // namespace activitybox
