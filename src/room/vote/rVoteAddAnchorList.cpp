/*
 * Turns a list of anchor ids into tickable rows and reports the ticked ones through
 * sigAddAnchorList. Each setAnchorList() call discards the old rows and ticks and builds new ones,
 * and the row buttons then keep m_selectedAnchors up to date click by click.
 */
#include "room/vote/rVoteAddAnchorList.h"

#include "room/vote/rVoteAvatar.h"
#include "room/vote/rVoteEditorParts.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Compares by number, so "9" comes before "10", which a text comparison would reverse. An id that
// is not a number counts as 0.
bool anchorIdLessThan(const QString& a, const QString& b)
{
    return a.toLongLong() < b.toLongLong();
}

} // namespace

rVoteAddAnchorList::rVoteAddAnchorList(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rVoteAddAnchorList"));
    setWindowTitle(QStringLiteral("添加主播"));
    const voteeditor::Picker picker
        = voteeditor::buildPicker(this, QStringLiteral("请选择要添加的主播"), QRect(0, 10, 300, 22), 430,
            QStringLiteral("QPushButton{font-size:14px;font-family:微软雅黑;color:#222222;background:transparent;"
                           "border:none;text-align:left;}"));
    m_ok = picker.ok;
    m_scrollArea = picker.scrollArea;
    m_main = picker.content;
    m_layout = picker.layout;
    // The signal goes out even with nothing ticked, so receivers have to accept an empty list.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        emit sigAddAnchorList(m_selectedAnchors);
        close();
    });
}

rVoteAddAnchorList::~rVoteAddAnchorList() = default;

void rVoteAddAnchorList::showAnchorList(const QStringList& anchors)
{
    setAnchorList(anchors);
    open();
}

void rVoteAddAnchorList::setAnchorList(const QStringList& anchors)
{
    QStringList sorted = anchors;
    // Stable, so ids of equal numeric value keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), anchorIdLessThan);
    // The ticks belong to the old rows and go with them. Clearing the cleanup handler deletes
    // those rows, and Qt takes deleted widgets out of the layout by itself.
    m_selectedAnchors.clear();
    m_rowCleanup.clear();
    QIcon tick;
    tick.addFile(QStringLiteral(":/vote/vote/nor.png"), QSize(), QIcon::Normal, QIcon::Off);
    tick.addFile(QStringLiteral(":/vote/vote/pre.png"), QSize(), QIcon::Normal, QIcon::On);
    for (const QString& id : qAsConst(sorted)) {
        if (id.isEmpty())
            continue;
        auto* row = new QWidget(m_main);
        row->setFixedHeight(61);
        auto* button = new QPushButton(row);
        button->setObjectName(QStringLiteral("anchor_") + id);
        button->setGeometry(50, 0, 200, 61);
        button->setCheckable(true);
        // Puts the tick icon to the right of the name.
        button->setLayoutDirection(Qt::RightToLeft);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(tick);
        button->setProperty("anchorId", id);
        const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(id);
        // The id stands in for the name both when the user is unknown and when the nickname is
        // empty.
        const QString name = user ? user->getNickName() : id;
        button->setText(button->fontMetrics().elidedText(name.isEmpty() ? id : name, Qt::ElideRight, 112));
        // Appending on each tick keeps the click order: ticking 7, 3 and 5 and then unticking 3
        // leaves 7, 5. It listens to clicked, so a setChecked() from code would not change the
        // selection.
        connect(button, &QPushButton::clicked, this, [this, id](bool checked) {
            if (checked)
                m_selectedAnchors.append(id);
            else
                m_selectedAnchors.removeOne(id);
        });
        auto* avatar = new QLabel(row);
        avatar->setGeometry(0, 10, 40, 40);
        setVoteAvatar(avatar, id);
        auto* line = new QFrame(row);
        line->setGeometry(0, 60, 255, 1);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: #C6C4DD;"));
        m_layout->addWidget(row);
        m_rowCleanup.add(row);
    }
}

QList<QPushButton*> rVoteAddAnchorList::anchorButtons() const
{
    // Walks the layout, so the result follows the sorted order of the rows.
    QList<QPushButton*> buttons;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget* row = m_layout->itemAt(i)->widget()) {
            if (auto* button = row->findChild<QPushButton*>())
                buttons << button;
        }
    }
    return buttons;
}
