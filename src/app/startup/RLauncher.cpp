#include "app/startup/RLauncher.h"

#include "app/login/RLoginWidget.h"
#include "home/rMainPanel.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "service/requests/ActivityCmd.h"
#include "widgets/FrameLess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSharedPointer>
#include <QTimer>
#include <QWindow>

namespace {
QSharedPointer<RLauncher> s_owner;
RLauncher* s_launcher = nullptr;

constexpr int kShowWaitMs = 1000;

// Hands its task to the event loop once: on the window's first exposure, when
// the window goes away first, or after kShowWaitMs.
class FirstExposeWatcher : public QObject
{
public:
    FirstExposeWatcher(QWindow* window, std::function<void()> task)
        : QObject(window)
        , m_task(std::move(task))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kShowWaitMs, this, [this] { fire(); });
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

RLauncher* RLauncher::getInstance()
{
    if (!s_launcher) {
        s_owner = QSharedPointer<RLauncher>(new RLauncher(), &QObject::deleteLater);
        s_launcher = s_owner.data();
    }
    return s_launcher;
}

RLauncher::RLauncher() = default;

RLauncher::~RLauncher() = default;

void RLauncher::sltStart()
{
    if (m_started) {
        return;
    }
    m_started = true;
    m_loginWidget = new RLoginWidget(nullptr);
    m_loginWidget->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_loginWidget, &RLoginWidget::sigLoginFinished, this, &RLauncher::onLoginFinished, Qt::QueuedConnection);
    m_loginWidget->show();
}

void RLauncher::afterLoginShown(std::function<void()> task)
{
    QWindow* window = m_loginWidget ? m_loginWidget->windowHandle() : nullptr;
    if (!window || window->isExposed()) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
        return;
    }
    new FirstExposeWatcher(window, std::move(task));
}

void RLauncher::onLoginFinished(bool isSuccess)
{
    if (!isSuccess) {
        return;
    }
    ActivityCmd_getActivityPopupBox();
    if (m_loginWidget) {
        m_loginWidget->close();
    }
    auto* home = new rMainPanel(nullptr);
    home->setAttribute(Qt::WA_DeleteOnClose);
    home->show();
    auto* panel = new RLivePanel(nullptr);
    new FrameLess(panel);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->hide();
    RLiveMgr::getInstance()->updateTrayTip();
}
