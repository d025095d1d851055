// One row of the room search popup: a round logo and the name with the
// search text highlighted. A press chooses it.
#pragma once

#include "service/rooms/stRoomSearchItem.h"

#include <QWidget>

class QLabel;

class RRoomSearchResultItem : public QWidget
{
    Q_OBJECT
public:
    explicit RRoomSearchResultItem(QWidget* parent = nullptr);

    void setData(const stRoomSearchItem& record, const QString& key);
    // Makes the live manager announce the chosen member or room.
    void emitSelected();

    // Every occurrence of key in text (case-sensitive, not overlapping) in the
    // highlight colour; text unchanged when either is empty.
    static QString highlightMatches(const QString& text, const QString& key);
    static QString buildDisplayText(const stRoomSearchItem& record, const QString& key);

    int type() const { return m_type; }
    QString id() const { return m_id; }
    QString displayText() const;

protected slots:
    void sltRoomSearchResultItemSetPixmap(int type, QString id, QString userLogoPath);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setLogo(const QPixmap& picture);

    int m_type = 0;
    QString m_id;
    QString m_name;
    QString m_parentId;
    QString m_key;
    QWidget* m_background = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_nameLabel = nullptr;
};
