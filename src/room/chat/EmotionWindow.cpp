/*
 * Builds a fixed 264 by 220 picker once, in the constructor: a table whose cells hold labels, each
 * storing its emoji number as a dynamic property. A click reads that number back from the clicked
 * cell, emits it and hides the window. A focus change in the application can hide it too. Hiding
 * keeps the filled table, so a later show only scrolls back to the top.
 */
#include "room/chat/EmotionWindow.h"
#include "widgets/SkinStyle.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

EmotionWindow::EmotionWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EmotionWindowClass"));
    setWindowTitle(QStringLiteral("EmotionWindow"));
    resize(264, 220);
    setStyleSheet(QStringLiteral("#EmotionWindowClass\n{\nbackground-color: rgb(0, 0, 0);\n}\n\nQTableWidget\n{\n  "
                                 "\tbackground:#FFFFFF;\n\tborder-radius:10px;\n\tpadding: 5px;\n}"));

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setGeometry(0, 0, 264, 214);
    m_table->setFixedSize(264, 214);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setDragDropOverwriteMode(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setVisible(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setMinimumSectionSize(28);
    m_table->verticalHeader()->setMinimumSectionSize(28);
    m_table->horizontalHeader()->setDefaultSectionSize(40);
    m_table->verticalHeader()->setDefaultSectionSize(40);

    auto* pointer = new QLabel(this);
    pointer->setObjectName(QStringLiteral("label"));
    pointer->setGeometry(13, 214, 15, 6);
    pointer->setFixedSize(15, 6);
    pointer->setPixmap(QPixmap(QStringLiteral(":/Mask Copy.png")));
    pointer->setScaledContents(true);

    // A frameless child of its parent, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);

    peltra::appendSkinStyleSheet(m_table->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
    // A click then does not move focus to the table, which would make sltFocusChanged hide the
    // picker before the click is handled.
    m_table->setFocusPolicy(Qt::NoFocus);

    connect(m_table, &QTableWidget::cellClicked, this, &EmotionWindow::sltItemClicked);
    connect(qApp, &QApplication::focusChanged, this, &EmotionWindow::sltFocusChanged);
    fill();
}

EmotionWindow::~EmotionWindow() = default;

void EmotionWindow::fill()
{
    m_table->clear();
    // The fixed width set in the constructor gives 264 / 40 = 6 columns and 81 / 6 + 1 = 14 rows;
    // the added row takes the remainder, here 3 pictures.
    const int columns = m_table->width() / 40;
    const int rows = kEmojiCount / columns + 1;
    m_table->setColumnCount(columns);
    m_table->setRowCount(rows);
    for (int index = 0; index < kEmojiCount; ++index) {
        auto* label = new QLabel();
        label->setProperty("index", index);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setPixmap(QPixmap(QStringLiteral(":/emoji/%1@3x.png").arg(index)));
        // The table takes ownership of the label. Picture 80 lands in row 13, column 2.
        m_table->setCellWidget(index / columns, index % columns, label);
    }
}

void EmotionWindow::sltItemClicked(int row, int col)
{
    QWidget* cell = m_table->cellWidget(row, col);
    // The cells behind the last picture hold no widget; a click there leaves the picker open.
    if (!cell)
        return;
    emit sigEmotionIndex(cell->property("index").toInt());
    hide();
}

void EmotionWindow::sltFocusChanged(QWidget*, QWidget* now)
{
    // A null widget, as when the application loses focus, hides the picker as well.
    if (now != this)
        hide();
}

void EmotionWindow::showEvent(QShowEvent* event)
{
    m_table->scrollToTop();
    QWidget::showEvent(event);
}
