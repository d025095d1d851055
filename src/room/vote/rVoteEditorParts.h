// The pieces the vote editors (theme and anchor) are built from: the framed
// page that scrolls with its style and scroll bar, rows' captions, number
// fields, delete buttons and separator lines, the kind and gift buttons'
// texts; and the violet picker dialog their anchor and gift lists open in.
#pragma once

#include "room/vote/E_VoteItemType.h"

#include <QMargins>
#include <QObject>
#include <QPair>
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
class rVoteSelectTypeBase;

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

// A page's style sheet: the rules both editors share around the editor's own
// rules for its fields, and the look of its add button, which selector names.
QString pageStyle(const QString& fieldRules, const QString& addButton);
// The skin's scroll bar on the page's scroll area, when the skin has one.
void useSkinScrollBar(QScrollArea* area);

QFrame* separator(QWidget* parent, const QRect& place);
// Keeps a row's button rightGap pixels from the row's right edge as the row
// is resized: the page narrows its rows when its scroll bar shows, and a
// button placed for the full width would lie under the bar.
void keepAtRightEdge(QWidget* button, int rightGap);
QLabel* caption(const QString& name, const QString& text, const QRect& place, QWidget* parent);
// A centred field with a placeholder.
QLineEdit* field(const QString& name, const QString& placeholder, const QRect& place, QWidget* parent);
// Leading "0"s typed into a number field are dropped as they come.
void dropLeadingZeros(QLineEdit* edit);
// The delete button of an option's row (named when a name is given), kept 6
// px from the right end of the row.
QPushButton* deleteButton(QWidget* row, const QString& name = QString());
// The chosen gift on a gift button: its name and picture.
void showGift(QPushButton* button, const QString& giftId);
// The text the kind chooser gives a kind; empty for a kind it does not offer.
QString kindText(const rVoteSelectTypeBase& chooser, E_VoteItemType type);

// The end of an editor: the "自动结束" switch row, the end-time row under it
// (shown while the switch is on) and, under the page, the footer with
// "发布". The time's range in minutes comes from the public configuration
// (5 to 120 without it) and shows in the caption and in the empty field,
// which hides it while it has the focus.
class EndTimeRows : public QObject
{
public:
    // Object names: the switch row's caption, and its and the time row's
    // separator lines (empty: none).
    struct Names
    {
        QString switchCaption;
        QString switchLine;
        QString timeLine;
    };
    EndTimeRows(
        QWidget* switchRow, QWidget* timeRow, int lineWidth, const Names& names, const Page& page, QObject* parent);

    QPushButton* autoEnd() const { return m_autoEnd; }
    QLabel* caption() const { return m_caption; }
    QLineEdit* elapse() const { return m_elapse; }
    QPushButton* publish() const { return m_publish; }

    static QPair<int, int> range();
    // The caption, the placeholder and the field's validator for the range.
    void updateRange();
    // Switched off, the time row hidden and its field empty.
    void reset();
    // The refusal for a duration outside the range; empty when it fits.
    static QString durationRefusal(int minutes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_timeRow = nullptr;
    QPushButton* m_autoEnd = nullptr;
    QLabel* m_caption = nullptr;
    QLineEdit* m_elapse = nullptr;
    QPushButton* m_publish = nullptr;
};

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
