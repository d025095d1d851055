/*
 * Turns one search record into a row: setData builds the rich text, keeps the record's fields and
 * picks a first logo. A picture can follow later as a broadcast from rSignalsMgr, which the row
 * matches by type and id, so setData has to run before a picture can find its row. A press hands
 * the kept fields on through signals of RLiveMgr.
 */
#include "room/settings/RRoomSearchResultItem.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/rrUtility.h"
#include "widgets/rSignalsMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

RRoomSearchResultItem::RRoomSearchResultItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRoomSearchResultItem"));
    setFixedSize(270, 38);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget_bg"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_background);
    row->setSpacing(6);
    row->setContentsMargins(10, 0, 0, 0);
    m_logo = new QLabel(m_background);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    m_logo->setFixedSize(24, 24);
    m_logo->setScaledContents(true);
    m_logo->setStyleSheet(QStringLiteral("border-radius: 9px"));
    m_nameLabel = new QLabel(m_background);
    m_nameLabel->setObjectName(QStringLiteral("label_name"));
    // Rich text is forced because the names arrive escaped: under automatic detection "A &amp; B"
    // without a tag would be shown literally.
    m_nameLabel->setTextFormat(Qt::RichText);
    m_nameLabel->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";color:#FFFFFF;"));
    row->addWidget(m_logo);
    row->addWidget(m_nameLabel, 1);
    layout->addWidget(m_background);
    // Queued, so the picture is set from the event loop of the row's thread and not inside the
    // emitter's call; a row deleted in between gets nothing.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigRoomSearchResultItemSetPixmap, this,
        &RRoomSearchResultItem::sltRoomSearchResultItemSetPixmap, Qt::QueuedConnection);
}

QString RRoomSearchResultItem::highlightMatches(const QString& text, const QString& key)
{
    // Names are the users' own text: the match runs on the raw text and each
    // piece is escaped before the font tags go around the matches.
    if (text.isEmpty() || key.isEmpty())
        return text.toHtmlEscaped();
    QString out;
    int pos = 0;
    // "aaa" with key "aa" matches at 0, pos moves to 2, nothing more is found and the tail "a" is
    // added plain. An empty key would never move pos, which is why it is turned away above.
    while (pos < text.size()) {
        const int found = text.indexOf(key, pos, Qt::CaseSensitive);
        if (found < 0) {
            out += text.mid(pos).toHtmlEscaped();
            break;
        }
        out += text.mid(pos, found - pos).toHtmlEscaped();
        out += QStringLiteral("<font color=#0EF2D1>") + text.mid(found, key.size()).toHtmlEscaped()
            + QStringLiteral("</font>");
        pos = found + key.size();
    }
    return out;
}

QString RRoomSearchResultItem::buildDisplayText(const stRoomSearchItem& record, const QString& key)
{
    // The cute number, when there is one, replaces the id and is shown in red. The key is not
    // highlighted in either.
    const QString number = record.cuteNumber.isEmpty()
        ? QStringLiteral("(%1)").arg(record.id.toHtmlEscaped())
        : QStringLiteral("<font color=#FF3863>(%1)</font>").arg(record.cuteNumber.toHtmlEscaped());
    const QString name = highlightMatches(record.name, key);
    // Type 3 shows both parts, such as "Bob(12)" for id 12. Other types show the name alone and
    // fall back to the number when the name is empty.
    if (record.type == 3)
        return name + number;
    return record.name.isEmpty() ? number : name;
}

void RRoomSearchResultItem::setData(const stRoomSearchItem& record, const QString& key)
{
    m_type = record.type;
    m_id = record.id;
    m_name = record.name;
    m_parentId = record.parentId;
    m_key = key;
    m_nameLabel->setText(buildDisplayText(record, key));
    // Type 3 starts with a default picture that the broadcast may replace; other types get a
    // smaller channel icon drawn by the style sheet.
    if (m_type == 3) {
        setLogo(QPixmap(QStringLiteral(":/default.jpg")));
    } else {
        m_logo->setFixedSize(20, 20);
        m_logo->setStyleSheet(QStringLiteral("border-image: url(:/channel.png);"));
    }
}

QString RRoomSearchResultItem::displayText() const
{
    return m_nameLabel->text();
}

void RRoomSearchResultItem::setLogo(const QPixmap& picture)
{
    // A null picture, as from a file that fails to load, leaves the current logo in place.
    if (!picture.isNull())
        m_logo->setPixmap(generatePixmap(picture, QRect(0, 0, 24, 24), 24, false, 0, Qt::white));
}

void RRoomSearchResultItem::sltRoomSearchResultItemSetPixmap(int type, QString id, QString userLogoPath)
{
    // The signal reaches every connected row, so each one drops what is meant for another record.
    if (type != m_type || id != m_id || userLogoPath.isEmpty())
        return;
    rrUtility::checkImageSize(userLogoPath, QSize(128, 128));
    setLogo(QPixmap(userLogoPath));
}

void RRoomSearchResultItem::emitSelected()
{
    emit RLiveMgr::getInstance()->sigSelectRoomLiveItem(m_type, m_id, m_name, m_parentId);
}

void RRoomSearchResultItem::enterEvent(QEvent* event)
{
    m_background->setStyleSheet(QStringLiteral("#widget_bg { background-color: #515B6E; }"));
    QWidget::enterEvent(event);
}

void RRoomSearchResultItem::leaveEvent(QEvent* event)
{
    m_background->setStyleSheet(QString());
    QWidget::leaveEvent(event);
}

void RRoomSearchResultItem::mousePressEvent(QMouseEvent* event)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The search text is cleared and the popup told to hide before the choice is announced.
    emit mgr->sigClearSearchText();
    emit mgr->sigHideSearchResult();
    emitSelected();
    // The base handler ignores the press, so it climbs to the parents until the popup's own filter
    // stops it.
    QWidget::mousePressEvent(event);
}
