// Style sheets of the skin folder next to the program ("ui/" + "/qss/" + name).
#pragma once

#include <QString>

class QWidget;

namespace peltra {

// The skin folder prefix; file paths are built as prefix + "/qss/" + name, so
// the double slash of "ui//qss/..." is kept as the client has always written it.
inline const char* skinFolder()
{
    return "ui/";
}

// The path of a skin style-sheet file.
QString skinStyleSheetPath(const QString& fileName);

// Reads a skin style sheet (UTF-8). A file that cannot be opened gives an empty
// text and sets *ok to false when ok is given.
QString readSkinStyleSheet(const QString& fileName, bool* ok = nullptr);

// Appends a skin style sheet to the widget's own style sheet when the file
// opens; a missing file is passed over.
void appendSkinStyleSheet(QWidget* widget, const QString& fileName);

} // namespace peltra
