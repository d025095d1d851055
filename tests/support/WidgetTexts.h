// The text a form's named label or button shows ("<missing>" when it has
// neither by that name).
#pragma once

#include <QLabel>
#include <QLatin1String>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace peltra::test {

inline QString textOf(const QWidget* widget, const char* name)
{
    if (const auto* label = widget->findChild<QLabel*>(QLatin1String(name))) {
        return label->text();
    }
    const auto* button = widget->findChild<QPushButton*>(QLatin1String(name));
    return button ? button->text() : QStringLiteral("<missing>");
}

} // namespace peltra::test
