/*
 * Gives a line edit a completion list with its own look. Each setCompleterList() call builds a new
 * completer and popup, hands it to the line edit and then deletes the one before; the class owns
 * the completer.
 */
#include "widgets/rrLineEdit.h"

#include "widgets/CompleterDelegate.h"
#include "widgets/SkinStyle.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QScrollBar>

rrLineEdit::rrLineEdit(QWidget* parent)
    : QLineEdit(parent)
{ }

rrLineEdit::~rrLineEdit()
{
    // The completer has no parent; the line edit lets go of its last one.
    delete m_completer;
}

void rrLineEdit::setCompleterList(QStringList words)
{
    QCompleter* previous = m_completer;
    m_completer = new QCompleter(words);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    QAbstractItemView* popup = m_completer->popup();
    popup->setItemDelegate(new CompleterDelegate(popup));
    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok) {
        popup->verticalScrollBar()->setStyleSheet(scrollBar);
    }
    popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    popup->setStyleSheet(
        QStringLiteral("QListView{font-size: 16px;outline:0px;border: 1px solid rgba(0,0,0,10%);text-align: left;}"));
    m_completer->setMaxVisibleItems(4);
    setCompleter(m_completer);
    // Deleted only after setCompleter() has switched over, so the line edit does not hold a
    // deleted completer.
    delete previous;
}
