// Children of forms laid out by hand: a label with its object name and its
// place in the parent, as a form editor makes them, and a plain named widget.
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

// A plain child widget of the parent with its object name.
inline QWidget* namedWidget(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace peltra
