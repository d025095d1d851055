#include "room/vote/rVoteEditorParts.h"

#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace voteeditor {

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

class RightEdgeKeeper : public QObject
{
public:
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
        if (m_viewport && m_viewport->isAncestorOf(row)) {
            right = qMin(right, row->mapFrom(m_viewport, QPoint(m_viewport->width(), 0)).x());
        }
        m_button->move(right - m_rightGap - m_button->width(), m_button->y());
    }

    QWidget* m_button;
    QPointer<QWidget> m_viewport;
    int m_rightGap;
};

} // namespace

void keepAtRightEdge(QWidget* button, int rightGap)
{
    new RightEdgeKeeper(button, rightGap);
}

QFrame* separator(QWidget* parent, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setGeometry(place);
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

QLineEdit* field(const QString& name, const QString& placeholder, const QRect& place, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setAlignment(Qt::AlignCenter);
    edit->setPlaceholderText(placeholder);
    return edit;
}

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
    picker.content->setStyleSheet(QStringLiteral("#widget_main{background:#FFFFFF;}") + listStyle);
    picker.layout = new QVBoxLayout(picker.content);
    picker.layout->setObjectName(QStringLiteral("verticalLayout"));
    picker.layout->setContentsMargins(15, 0, 0, 0);
    picker.layout->setSpacing(0);
    picker.layout->setAlignment(Qt::AlignTop);
    picker.scrollArea->setWidget(picker.content);
    bool read = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("scrollbar.qss"), &read);
    if (read)
        picker.scrollArea->verticalScrollBar()->setStyleSheet(scrollBar);
    return picker;
}

} // namespace voteeditor
