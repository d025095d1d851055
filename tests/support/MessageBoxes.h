// The message boxes the client has shown, as the host sees them: the shown
// boxes, their texts, and closing them all between cases.
#pragma once

#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QList>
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

// Closes every shown box as its close button would; a box the client showed
// deletes itself once the event loop turns.
inline void closeBoxes()
{
    for (MyMessageBox* box : visibleBoxes()) {
        box->close();
    }
}

} // namespace peltra::test
