// What the viewer menu's tiles and the side lists' entries share: their
// rows, the gift icon, the fitting of a long row onto a second line, the
// three looks of an item (normal, selected, gift withdrawn) and the choice of
// an item by a click.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
struct NewPrankInfo;

namespace prankitem {

// The form of an item's rows: the prank's text, the gift's icon, the count
// and the price on the first row, and the second row that fitRow moves them
// onto when the text is long. The labels and the second row let clicks
// through to the item.
struct Row
{
    QLabel* text = nullptr;
    QLabel* icon = nullptr;
    QLabel* number = nullptr;
    QLabel* price = nullptr;
    QHBoxLayout* second = nullptr;

    // Shows the prank on the rows of item, fitted as fitRow does into room.
    void show(const NewPrankInfo& info, QWidget* item, int room) const;
};

// Builds the rows on parent at the end of lines: the first row
// ("horizontalLayout_2", starting with lead when there is one), then the
// second row's widget secondName with its row ("horizontalLayout_3")
// indented by indent.
Row addRows(QWidget* parent, QVBoxLayout* lines, const QString& secondName, int indent, QWidget* lead = nullptr);

// The gift's picture, 44 x 44: the local file when it exists, else the
// download of its address; a picture that cannot be had leaves the label empty.
void loadGiftIcon(QLabel* icon, const QString& giftId);

// Moves icon, count and price (or only the price) onto the second row when
// the text leaves too little room on the first one; the row then needs at
// least 77 pixels. `room` is the first row's width for the text and the rest.
void fitRow(QWidget* row, int room, QLabel* text, QLabel* icon, QLabel* number, QLabel* price, QBoxLayout* second);

// The hidden warning mark of a withdrawn gift ("label_warning").
QLabel* warningLabel(QWidget* parent);

enum class Look { Normal, Selected, Withdrawn };
QString styleSheet(const QString& objectName, Look look);

// An item's form on its background: the rows, the look and the mark of a
// withdrawn gift at the item's top right. A left click on the background
// selects an item not selected yet and calls selected; the window's one
// selection comes back through setLit. A child of the item.
class ItemForm : public QObject
{
public:
    ItemForm(QWidget* item, QWidget* background, const Row& rows, std::function<void()> selected);

    const Row& rows() const { return m_rows; }
    // Shows the prank: not selected, withdrawn when its gift is.
    void show(const NewPrankInfo& info, int room);
    // Lit when the window's selection is this item, else normal and no longer
    // selected; a withdrawn item keeps its look.
    void setLit(bool lit);
    bool isSelected() const { return m_selected; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLook(Look look);

    QWidget* m_item = nullptr;
    QWidget* m_background = nullptr;
    QLabel* m_warning = nullptr;
    Row m_rows;
    std::function<void()> m_onSelected;
    bool m_selected = false;
    bool m_withdrawn = false;
};

} // namespace prankitem
