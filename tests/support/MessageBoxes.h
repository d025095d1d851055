// The message boxes the client has shown, as the host sees them: the shown
// boxes, their texts, and closing them all between cases.
#pragma once

#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace peltra::test {

inline QList<MyMessageBox*> visibleBoxes()
{
    QList<MyMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget); box && box->isVisible()) {
            boxes.append(box);
        }
    }
    return boxes;
}

// The text of each shown box ("label_MyMessageBox").
inline QStringList visibleBoxTexts()
{
    QStringList texts;
    for (const MyMessageBox* box : visibleBoxes()) {
        texts << box->text();
    }
    return texts;
}

// The shown box with a text (its message or its title) that contains the
// given one, or none.
inline MyMessageBox* visibleBoxWith(const QString& text)
{
    for (MyMessageBox* box : visibleBoxes()) {
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains(text)) {
                return box;
            }
        }
    }
    return nullptr;
}

// Closes every shown box as its close button would; a box the client showed
// deletes itself once the event loop turns.
inline void closeBoxes()
{
    for (MyMessageBox* box : visibleBoxes()) {
        box->close();
    }
}

// The text of each shown box, closing them.
inline QStringList takeBoxTexts()
{
    const QStringList texts = visibleBoxTexts();
    closeBoxes();
    return texts;
}

} // namespace peltra::test
