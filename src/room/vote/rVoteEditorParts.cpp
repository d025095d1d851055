/*
 * Builds the widgets the vote editors and their picker dialogs share, and runs the end-time rows.
 * An editor gets its page from buildPage(), puts its rows into the page's layout and then creates
 * EndTimeRows, which closes the layout with a stretch and hangs the footer under the scroll area.
 * The Page and Picker structs carry plain pointers, while the widgets belong to their Qt parents.
 * Style sheet rules find widgets by object name or property, so the names set here and the rules
 * in pageStyle() have to change together.
 */
#include "room/vote/rVoteEditorParts.h"

#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "room/vote/rVoteSelectType.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace voteeditor {

// Installs a layout on the editor, so the editor must not have one yet. The frame's margins of 2
// keep the scroll area off its 2 px border.
Page buildPage(QWidget* editor, const QString& scrollName, const QString& contentName, const QString& contentStyle,
    const QMargins& margins)
{
    Page page;
    auto* outer = new QVBoxLayout(editor);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    page.frame = new QFrame(editor);
    page.frame->setObjectName(QStringLiteral("frame"));
    page.frame->setStyleSheet(QStringLiteral("#frame{background:#F1F0FF;border:2px solid #222222;}"));
    outer->addWidget(page.frame);
    page.frameLayout = new QVBoxLayout(page.frame);
    page.frameLayout->setContentsMargins(2, 2, 2, 2);
    page.frameLayout->setSpacing(0);
    page.scrollArea = new QScrollArea(page.frame);
    page.scrollArea->setObjectName(scrollName);
    page.scrollArea->setFrameShape(QFrame::NoFrame);
    page.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.scrollArea->setWidgetResizable(true);
    page.scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea{background:transparent;}QScrollArea>QWidget>QWidget{background:transparent;}"));
    // Created without a parent, since setWidget() below takes ownership. The layout is put on it
    // before that call, as QScrollArea expects.
    page.content = new QWidget;
    page.content->setObjectName(contentName);
    page.content->setStyleSheet(contentStyle);
    page.layout = new QVBoxLayout(page.content);
    page.layout->setContentsMargins(margins);
    page.layout->setSpacing(0);
    page.scrollArea->setWidget(page.content);
    page.frameLayout->addWidget(page.scrollArea);
    return page;
}

namespace {

// Moves a button whenever its row or the visible part of the page changes width. It is a child of
// the button and so is deleted with it.
class RightEdgeKeeper : public QObject
{
public:
    // The button must already have its row as parent, and the row should already stand inside the
    // page: the search for the scroll area runs just once, here. Without a scroll area above it
    // the row's own width decides.
    RightEdgeKeeper(QWidget* button, int rightGap)
        : QObject(button)
        , m_button(button)
        , m_rightGap(rightGap)
    {
        QWidget* row = button->parentWidget();
        row->installEventFilter(this);
        // The page's visible width, which its rows may overrun (a fixed-width
        // field makes the page wider than the view once the bar shows).
        for (QWidget* above = row->parentWidget(); above; above = above->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(above)) {
                m_viewport = area->viewport();
                m_viewport->installEventFilter(this);
                break;
            }
        }
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is passed on after the move, so the row and the viewport still handle their
        // resize.
        if (event->type() == QEvent::Resize && (watched == m_button->parentWidget() || watched == m_viewport)) {
            place();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        QWidget* row = m_button->parentWidget();
        int right = row->width();
        // The viewport's right edge is translated into the row's coordinates, which works only
        // while the row is inside the viewport, hence the ancestor check. Example: for a row 300
        // wide whose visible part ends at 290, a 22 px button with a gap of 6 goes to x = 290 - 6
        // - 22 = 262.
        if (m_viewport && m_viewport->isAncestorOf(row)) {
            right = qMin(right, row->mapFrom(m_viewport, QPoint(m_viewport->width(), 0)).x());
        }
        m_button->move(right - m_rightGap - m_button->width(), m_button->y());
    }

    QWidget* m_button;
    // A guarded pointer, because the viewport isn't owned here and turns null if it is destroyed
    // first.
    QPointer<QWidget> m_viewport;
    int m_rightGap;
};

} // namespace

void keepAtRightEdge(QWidget* button, int rightGap)
{
    new RightEdgeKeeper(button, rightGap);
}

// addButton is inserted twice, once before the text rule and once before "::indicator". It must
// therefore be a single selector: in a comma-separated list just the last entry would get the
// indicator part. The fieldRules text has to consist of complete rules, as it is pasted between
// others.
QString pageStyle(const QString& fieldRules, const QString& addButton)
{
    return QStringLiteral("QLabel{font-size:16px;font-family:微软雅黑;color:#222222;}"
                          "QPushButton{font-size:16px;font-family:微软雅黑;color:#222222;background:transparent;"
                          "border:none;text-align:right;}")
        + fieldRules
        + QStringLiteral("#lineEdit_elapse[focus=\"true\"]{background:#FFFFFF;}"
                         "QFrame[separator=\"true\"]{background:#222222;}"
                         "#pushButton_autoEnd{border-image:url(:/vote/vote/off.png);}"
                         "#pushButton_autoEnd:checked{border-image:url(:/vote/vote/on.png);}")
        + addButton + QStringLiteral("{font-size:16px;font-family:微软雅黑;color:#222222;}") + addButton
        + QStringLiteral("::indicator{width:22px;height:22px;image:url(:/vote/vote/add.png);}");
}

// When the sheet can't be read, the scroll bar stays as it was. The property is set before the
// sheet, so that a rule selecting on it can match when the sheet is applied.
void useSkinScrollBar(QScrollArea* area)
{
    bool read = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("scrollbar.qss"), &read);
    if (read) {
        area->verticalScrollBar()->setProperty("type", 1);
        area->verticalScrollBar()->setStyleSheet(scrollBar);
    }
}

QFrame* separator(QWidget* parent, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setGeometry(place);
    // The mark that the separator rule in pageStyle() selects on to give the line its colour.
    line->setProperty("separator", true);
    return line;
}

QLabel* caption(const QString& name, const QString& text, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// The caller supplies both rows, already created, and this fills them. The time row isn't hidden
// and the field has no validator at this point: reset() and updateRange() bring those about. The
// switch and the publish button are not connected here but handed out through autoEnd() and
// publish().
EndTimeRows::EndTimeRows(
    QWidget* switchRow, QWidget* timeRow, int lineWidth, const Names& names, const Page& page, QObject* parent)
    : QObject(parent)
    , m_timeRow(timeRow)
{
    // The namespace is spelled out because inside the class the plain name means the member
    // caption(), which takes no arguments.
    voteeditor::caption(names.switchCaption, QStringLiteral("自动结束"), QRect(0, 0, 120, 52), switchRow);
    m_autoEnd = new QPushButton(switchRow);
    m_autoEnd->setObjectName(QStringLiteral("pushButton_autoEnd"));
    m_autoEnd->setGeometry(250, 16, 38, 22);
    m_autoEnd->setCheckable(true);
    m_autoEnd->setCursor(Qt::PointingHandCursor);
    m_autoEnd->setFocusPolicy(Qt::NoFocus);
    QFrame* switchLine = separator(switchRow, QRect(0, 51, lineWidth, 1));
    if (!names.switchLine.isEmpty())
        switchLine->setObjectName(names.switchLine);

    m_caption = voteeditor::caption(
        QStringLiteral("label_autoEnd"), QStringLiteral("结束时间（5-120分钟）"), QRect(2, 14, 260, 30), timeRow);
    m_elapse = new QLineEdit(timeRow);
    m_elapse->setObjectName(QStringLiteral("lineEdit_elapse"));
    m_elapse->setGeometry(0, 50, 290, 26);
    m_elapse->setPlaceholderText(QStringLiteral("5-120"));
    QFrame* timeLine = separator(timeRow, QRect(0, 79, lineWidth, 1));
    if (!names.timeLine.isEmpty())
        timeLine->setObjectName(names.timeLine);
    // Takes up the spare height so that the rows stay together at the top. Rows appended to the
    // layout after this would land below the gap.
    page.layout->addStretch(1);

    // The footer belongs to the frame and not to the scrolled content, so it stays in view while
    // the rows scroll.
    auto* footer = new QFrame(page.frame);
    footer->setObjectName(QStringLiteral("frame_button"));
    footer->setFixedHeight(80);
    footer->setStyleSheet(QStringLiteral("#frame_button{background:#F1F0FF;border:none;}"));
    m_publish = new QPushButton(QStringLiteral("发布"), footer);
    m_publish->setObjectName(QStringLiteral("pushButton_voting"));
    m_publish->setGeometry(55, 15, 211, 49);
    m_publish->setCursor(Qt::PointingHandCursor);
    m_publish->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/vote/vote/button.png);font-size:16px;"
                                            "font-weight:bold;font-family:微软雅黑;color:rgba(34,34,34,1);}"));
    page.frameLayout->addWidget(footer);
    m_elapse->installEventFilter(this);
}

// The configured value is split at semicolons and used only if that gives exactly two parts:
// "10;60" becomes 10 and 60. The value is looked up on each call, so the caption, the validator
// and the refusal follow a configuration that changes meanwhile.
QPair<int, int> EndTimeRows::range()
{
    const QStringList parts = RPublicConfigMgr::getInstance()
                                  ->getInfoByDefine(EPublicConfit_VoteEndRange)
                                  .configValue.split(QLatin1Char(';'));
    if (parts.size() == 2)
        return { parts.at(0).toInt(), parts.at(1).toInt() };
    return { 5, 120 };
}

void EndTimeRows::updateRange()
{
    const QPair<int, int> minutes = range();
    m_caption->setText(QStringLiteral("结束时间（%1-%2分钟）").arg(minutes.first).arg(minutes.second));
    m_elapse->setPlaceholderText(QStringLiteral("%1-%2").arg(minutes.first).arg(minutes.second));
    // The line edit doesn't delete a validator it is given, so the former one is kept, replaced
    // and then deleted. In this order the field never points to a deleted validator. The
    // const_cast is there because validator() returns a const pointer.
    QValidator* former = const_cast<QValidator*>(m_elapse->validator());
    m_elapse->setValidator(new QIntValidator(minutes.first, minutes.second, this));
    delete former;
}

// The row is hidden explicitly, because setChecked(false) emits no toggled signal when the switch
// is already off.
void EndTimeRows::reset()
{
    m_autoEnd->setChecked(false);
    m_timeRow->hide();
    m_elapse->clear();
}

// Needed besides the validator, which lets unfinished input such as "3" stand in a 5-120 field.
// Both limits are allowed: with that range 5 and 120 pass, 4 is too low and 121 too high.
QString EndTimeRows::durationRefusal(int minutes)
{
    const QPair<int, int> allowed = range();
    if (minutes < allowed.first)
        return QStringLiteral("结束时间不可低于最低值");
    if (minutes > allowed.second)
        return QStringLiteral("结束时间不可高于最高值");
    return QString();
}

// Swaps the field's hint and look as the focus comes and goes. Leaving the field goes through
// updateRange(), which restores the hint and at the same time renews the caption and the
// validator.
bool EndTimeRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_elapse && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (event->type() == QEvent::FocusIn) {
            m_elapse->setPlaceholderText(QString());
            m_elapse->setProperty("focus", true);
        } else {
            updateRange();
            m_elapse->setProperty("focus", false);
        }
        // Property selectors are matched when a widget is polished, so without this pair the white
        // background of the focus rule wouldn't follow the change.
        m_elapse->style()->unpolish(m_elapse);
        m_elapse->style()->polish(m_elapse);
    }
    // The field still receives the focus event, which it needs for its cursor.
    return QObject::eventFilter(watched, event);
}

QLineEdit* field(const QString& name, const QString& placeholder, const QRect& place, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setAlignment(Qt::AlignCenter);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// Pasted text and setText() calls are covered too, as both emit textChanged. "007" becomes "7",
// "100" stays and a lone "0" leaves the field empty. The inner setText() emits the signal again,
// but that second run finds no leading zero and ends the recursion.
void dropLeadingZeros(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        int zeros = 0;
        while (zeros < text.size() && text.at(zeros) == QLatin1Char('0'))
            ++zeros;
        if (zeros > 0)
            edit->setText(text.mid(zeros));
    });
}

QPushButton* deleteButton(QWidget* row, const QString& name)
{
    auto* remove = new QPushButton(row);
    if (!name.isEmpty())
        remove->setObjectName(name);
    remove->setFocusPolicy(Qt::NoFocus);
    remove->setCursor(Qt::PointingHandCursor);
    // The size and y are final, and keepAtRightEdge() needs them set before it is called. The x is
    // replaced by that call; in a fully visible row 298 px wide it comes out as 270 again.
    remove->setGeometry(270, 15, 22, 22);
    remove->setIcon(QIcon(QStringLiteral(":/vote/vote/del.png")));
    remove->setIconSize(QSize(22, 22));
    // 6 px from the right end of a full-width row, whether or not the page's
    // scroll bar takes its share of the width.
    keepAtRightEdge(remove, 6);
    return remove;
}

void showGift(QPushButton* button, const QString& giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    button->setText(gifts->getGiftInfoById(giftId).giftName);
    button->setIcon(QIcon(gifts->getGiftImagePathById(giftId)));
}

// Walks the chooser's buttons from index 0 until it gets a null pointer, so the indexes must have
// no gap. The text is taken from the matching button, which keeps the editor's wording the same as
// the chooser's.
QString kindText(const rVoteSelectTypeBase& chooser, E_VoteItemType type)
{
    for (int i = 0; QRadioButton* choice = chooser.radioButton(i); ++i) {
        if (choice->property("VoteItemType").value<E_VoteItemType>() == type)
            return choice->text();
    }
    return QString();
}

// The list and the button are both placed from height. With 400 the list runs from y = 43 to 346
// and the button from 357 to 388, which leaves 11 px between them and 12 below. Nothing is
// connected to the ok button here, so the caller has to do that.
Picker buildPicker(QDialog* dialog, const QString& title, const QRect& titlePlace, int height, const QString& listStyle)
{
    Picker picker;
    dialog->setFixedSize(300, height);
    auto* shell = new FramelessShell(dialog, Qt::Dialog, FramelessShell::Translucent);
    picker.frame = shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame{background-color:#5F58F8;border:2px solid #222222;}") });
    shell
        ->addTitle({ QStringLiteral("label_text"), titlePlace,
            QStringLiteral("color:white;font-weight:bold;font-size:16px;font-family:微软雅黑;"), title })
        ->setAlignment(Qt::AlignCenter);
    shell
        ->addCloseButton({ QStringLiteral("pushButton_close"), QRect(265, 7, 26, 29),
            QStringLiteral("QPushButton{border-image:url(:/vote/vote/close.png);}"), {}, true })
        ->setToolTip(QStringLiteral("关闭"));
    shell->setEscape(FramelessShell::Escape::Closes);
    shell->setCentreOnShow(true);
    picker.ok = FramelessShell::button({ QStringLiteral("pushButton_ok"), QRect(98, height - 43, 102, 31),
                                           QStringLiteral("QPushButton{border-image:url(:/vote/vote/button.png);"
                                                          "font-size:14px;font-family:微软雅黑;color:#222222;}"),
                                           QStringLiteral("确定"), true },
        picker.frame);
    picker.ok->setFocusPolicy(Qt::NoFocus);
    picker.scrollArea = new QScrollArea(picker.frame);
    picker.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    picker.scrollArea->setGeometry(9, 43, 282, height - 97);
    picker.scrollArea->setFrameShape(QFrame::NoFrame);
    picker.scrollArea->setFocusPolicy(Qt::NoFocus);
    picker.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picker.scrollArea->setWidgetResizable(true);
    picker.content = new QWidget;
    picker.content->setObjectName(QStringLiteral("widget_main"));
    picker.content->setAttribute(Qt::WA_StyledBackground);
    // listStyle is appended after the background rule, so it has to be made of complete rules of
    // its own.
    picker.content->setStyleSheet(QStringLiteral("#widget_main{background:#FFFFFF;}") + listStyle);
    picker.layout = new QVBoxLayout(picker.content);
    picker.layout->setObjectName(QStringLiteral("verticalLayout"));
    picker.layout->setContentsMargins(15, 0, 0, 0);
    picker.layout->setSpacing(0);
    // The content is stretched to the height of the view, and without this alignment a few rows
    // would be spread over it.
    picker.layout->setAlignment(Qt::AlignTop);
    picker.scrollArea->setWidget(picker.content);
    bool read = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("scrollbar.qss"), &read);
    if (read)
        picker.scrollArea->verticalScrollBar()->setStyleSheet(scrollBar);
    return picker;
}

} // namespace voteeditor
