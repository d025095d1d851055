// Labels of forms laid out by hand: a child label with its object name and
// its place in the parent, as a form editor makes them.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace peltra {

// A label of the parent with its object name, place and text, and a style
// sheet of its own unless the style is empty.
inline QLabel* placedLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString(),
    const QString& style = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    if (!style.isEmpty()) {
        label->setStyleSheet(style);
    }
    return label;
}

// The same without text, styled.
inline QLabel* styledLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    return placedLabel(parent, name, geometry, QString(), style);
}

} // namespace peltra
