// Counts the events of some types that reach the client (or one object of
// it), and which widgets took them: to wait for the X server's events to
// arrive, and to tell where a press went when a click did not take.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace peltra::test {

class EventCounter : public QObject
{
public:
    explicit EventCounter(QList<QEvent::Type> types, QObject* only = nullptr)
        : m_types(std::move(types))
    {
        (only ? only : qApp)->installEventFilter(this);
    }
    explicit EventCounter(QEvent::Type type, QObject* only = nullptr)
        : EventCounter(QList<QEvent::Type> { type }, only)
    { }

    int count() const { return m_takers.size(); }
    // The widget the first of them went to.
    QWidget* first() const { return m_first; }
    // Each one's widget as "class object-name", in the order they came.
    QStringList takers() const { return m_takers; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_types.contains(event->type()) && watched->isWidgetType()) {
            if (m_takers.isEmpty()) {
                m_first = static_cast<QWidget*>(watched);
            }
            m_takers << QStringLiteral("%1 %2").arg(
                QLatin1String(watched->metaObject()->className()), watched->objectName());
        }
        return false;
    }

private:
    const QList<QEvent::Type> m_types;
    QStringList m_takers;
    QPointer<QWidget> m_first;
};

} // namespace peltra::test
