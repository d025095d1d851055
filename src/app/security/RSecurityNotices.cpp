/*
 * Turns server messages into account-protection windows. Each of the two slots ignores a null
 * message, reads its fields through noticeField, then places the window and shows it. The popup is
 * kept and refilled, while the confirm toast is replaced for each message. QPointer members notice
 * when a window has been deleted elsewhere.
 */
#include "app/security/RSecurityNotices.h"

#include "app/security/RSafeChatModeWidget.h"
#include "app/security/rPassWordToast.h"
#include "app/security/rSafeModePopup.h"
#include "rutility/RUrlCodec.h"
#include "widgets/Arrival.h"
#include "widgets/InstanceUntilQuit.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// A missing field gives an empty string. Decoding runs only when the value holds a '%': "50%25"
// goes through urlDecode, while "a+b" is returned untouched.
QString noticeField(const RProtoMsgPtr& msg, const char* name, bool decode)
{
    QString value;
    if (msg->hasField(QLatin1String(name))) {
        msg->getString(QLatin1String(name), value, QString());
    }
    if (decode && value.contains(QLatin1Char('%'))) {
        value = urlDecode(value);
    }
    return value;
}

} // namespace

RSecurityNotices* RSecurityNotices::getInstance()
{
    static QPointer<RSecurityNotices> instance;
    // Its windows are top-level: they go before the application object does.
    return instanceUntilQuit(instance, [] { return new RSecurityNotices(); });
}

RSecurityNotices::RSecurityNotices(QObject* parent)
    : QObject(parent)
{ }

RSecurityNotices::~RSecurityNotices()
{
    // If a window has already gone, its guard is null and delete does nothing.
    delete m_confirmToast.data();
    delete m_safeModePopup.data();
}

rSafeModePopup* RSecurityNotices::safeModePopup() const
{
    return m_safeModePopup.data();
}

rPassWordToast* RSecurityNotices::confirmToast() const
{
    return m_confirmToast.data();
}

void RSecurityNotices::connectBroadcasts()
{
    // The call is made for its side effect: the chooser's constructor connects to the hub.
    RSafeChatModeWidget::getInstance();
}

void RSecurityNotices::showSafeModePopup(QSharedPointer<RProtoBufMessage> pbMsg)
{
    if (!pbMsg) {
        return;
    }
    if (!m_safeModePopup) {
        m_safeModePopup = new rSafeModePopup(nullptr);
    }
    m_safeModePopup->showPage(1, noticeField(pbMsg, "content", false));
    // It comes by itself: on top of the results of the window the host is
    // in, leaving the keys where the host types.
    peltra::arrive(m_safeModePopup);
    m_safeModePopup->show();
}

void RSecurityNotices::onShowConfirmWindows(QSharedPointer<RProtoBufMessage> pbMsg)
{
    if (!pbMsg) {
        return;
    }
    stConfirmWindowInfo info;
    if (pbMsg->hasField(QStringLiteral("type"))) {
        pbMsg->getInt32(QStringLiteral("type"), info.type, 0);
    }
    info.title = noticeField(pbMsg, "title", true);
    info.content = noticeField(pbMsg, "content", true);
    info.confirmBtn = noticeField(pbMsg, "confirmBtn", true);
    info.cancelBtn = noticeField(pbMsg, "cancelBtn", true);
    // Kept exactly as received, unlike the display texts above.
    info.serverParams = noticeField(pbMsg, "serverParams", false);
    // The old toast goes first, so at most one is held here.
    delete m_confirmToast.data();
    m_confirmToast = new rPassWordToast(nullptr);
    m_confirmToast->addButtons(info);
    peltra::arrive(m_confirmToast);
    m_confirmToast->show();
}
