// The form the room's small activity boxes share: a 50 x 50 box with its
// animation, a red count badge at the top right and a countdown strip.
#pragma once

class QLabel;
class QString;
class QWidget;
class WidgetFlash;

namespace activitybox {

struct Form
{
    WidgetFlash* flash = nullptr;
    QLabel* labelNum = nullptr;
    QLabel* labelText = nullptr;
};

// Builds the form on the box; styleSheet is the box's own style sheet.
Form setupForm(QWidget* box, const QString& objectName, const QString& styleSheet);

} // namespace activitybox
