#include "room/gift/RRoomShowGiftList.h"

#include "rnetwork/RGlobalConfig.h"

#include <QDebug>
#include <QVBoxLayout>

namespace {

RRoomShowGiftList::PageViewHook& pageViewHook()
{
    static RRoomShowGiftList::PageViewHook hook;
    return hook;
}

bool hookComplete()
{
    const auto& hook = pageViewHook();
    return hook.create && hook.loadUrl && hook.setWindowFlags;
}

} // namespace

void RRoomShowGiftList::setPageViewHook(PageViewHook hook)
{
    pageViewHook() = std::move(hook);
}

RRoomShowGiftList::RRoomShowGiftList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRoomShowGiftList"));
    // Only the page shows: the browser-view process draws it over this window.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget* RRoomShowGiftList::ensureView()
{
    if (m_view) {
        return m_view;
    }
    if (!hookComplete()) {
        qInfo() << "RRoomShowGiftList: no web view available";
        return nullptr;
    }
    m_view = pageViewHook().create(this);
    if (m_view) {
        layout()->addWidget(m_view);
    }
    return m_view;
}

void RRoomShowGiftList::loadPage()
{
    const QString url = RGlobalConfig::getInstance()->getCefUrl(QStringLiteral("RoomShowGiftList"), QString());
    QWidget* view = ensureView();
    if (!view) {
        return;
    }
    pageViewHook().loadUrl(view, url);
}

void RRoomShowGiftList::showPanel()
{
    resize(388, 756);
    setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    if (QWidget* view = ensureView()) {
        pageViewHook().setWindowFlags(view, Qt::WindowStaysOnTopHint);
    }
    show();
}
