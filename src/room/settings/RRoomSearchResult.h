// The room search popup: a pointer arrow over a dark rounded panel with the
// result rows or a "no result" notice. It is opened and closed by its size
// (270 x 303 or 0 x 0), never hidden.
#pragma once

#include <QWidget>

class QScrollArea;

class RRoomSearchResult : public QWidget
{
    Q_OBJECT
public:
    explicit RRoomSearchResult(QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* contents() const { return m_contents; }
    QWidget* noFind() const { return m_noFind; }
    bool isOpen() const { return width() != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QWidget* m_noFind = nullptr;
};
