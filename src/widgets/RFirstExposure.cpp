#include "widgets/RFirstExposure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Hands its task to the event loop once: on the window's first exposure, when
// the window goes away, or when the wait is over.
class FirstExposeWatcher : public QObject
{
public:
    FirstExposeWatcher(QWindow* window, std::function<void()> task, int waitMs)
        : QObject(window)
        , m_task(std::move(task))
    {
        window->installEventFilter(this);
        QTimer::singleShot(waitMs, this, [this] { fire(); });
    }
    ~FirstExposeWatcher() override { fire(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            fire();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fire()
    {
        if (!m_task) {
            return;
        }
        // Queued, so that the paint answering the exposure comes first.
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(m_task));
        m_task = nullptr;
        deleteLater();
    }

    std::function<void()> m_task;
};

} // namespace

namespace RFirstExposure {

void whenExposed(QWidget* widget, std::function<void()> task, int waitMs)
{
    QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    if (!window || window->isExposed()) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
        return;
    }
    new FirstExposeWatcher(window, std::move(task), waitMs);
}

} // namespace RFirstExposure
