// The pieces the vote editors (theme and anchor) are built from: the framed
// page that scrolls, rows' captions, number fields and separator lines; and
// the violet picker dialog their anchor and gift lists open in.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace voteeditor {

struct Page
{
    QFrame* frame = nullptr; // the editor's border, holding the page and a footer below it
    QVBoxLayout* frameLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* content = nullptr; // the rows, one under the other in layout
    QVBoxLayout* layout = nullptr;
};

// Fills the editor with its framed page: the scroll area and its content are
// named as given, the content takes the style sheet and the layout margins.
Page buildPage(QWidget* editor, const QString& scrollName, const QString& contentName, const QString& contentStyle,
    const QMargins& margins);

QFrame* separator(QWidget* parent, const QRect& place);
// Keeps a row's button rightGap pixels from the row's right edge as the row
// is resized: the page narrows its rows when its scroll bar shows, and a
// button placed for the full width would lie under the bar.
void keepAtRightEdge(QWidget* button, int rightGap);
QLabel* caption(const QString& name, const QString& text, const QRect& place, QWidget* parent);
// A centred field with a placeholder.
QLineEdit* field(const QString& name, const QString& placeholder, const QRect& place, QWidget* parent);

// A picker: the violet frame with its centred title, close button (Escape
// closes too), a white list that scrolls and "确定" under it. The list's
// rows go into layout, aligned to the top.
struct Picker
{
    QWidget* frame = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* layout = nullptr;
    QPushButton* ok = nullptr;
};

Picker buildPicker(
    QDialog* dialog, const QString& title, const QRect& titlePlace, int height, const QString& listStyle);

} // namespace voteeditor
