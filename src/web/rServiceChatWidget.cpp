#include "web/rServiceChatWidget.h"
#include "service/ConfigValue.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "rglobal/RFunLevelMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RSecretMask.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OuterFrame.h"

#include <QDebug>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// Kinds of service: 0 the ordinary service, 1 the exclusive one.
const char* const kServiceNames[] = { "24小时在线客服", "专属客服" };

// The production server's kind; every other server is reported as a test server.
constexpr int kProductionServerType = 1002;

using peltra::config;

int serviceKind()
{
    return rUserInfoManager::getInstance()->isExclusiveService() ? 1 : 0;
}

// The chat service's group of a kind: both kinds share the configured group.
int serviceGroup(int /*kind*/)
{
    return config("ServiceChatGroup").toInt();
}

void addItem(QJsonArray& items, const QString& name, const QString& value)
{
    items.append(QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("value"), value } });
}

// A query value with every character outside the unreserved set
// percent-encoded, so that a name holding "&", "=", "+" or "#" stays one value.
QString encodedQueryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

rServiceChatWidget::rServiceChatWidget(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("rServiceChatWidget"));
    resize(487, 623);
    setWindowTitle(QStringLiteral("客服聊天"));

    ui.frame = addOuterFrame(this);
    ui.frame->setLineWidth(0);
    auto* verticalLayout2 = new QVBoxLayout(ui.frame);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    ui.webEngineView = new QWebEngineView(ui.frame);
    ui.webEngineView->setObjectName(QStringLiteral("webEngineView"));
    ui.webEngineView->setUrl(QUrl(QStringLiteral("about:blank")));
    verticalLayout2->addWidget(ui.webEngineView);

    peltra::shapeToWhatItDraws(this);
}

rServiceChatWidget::~rServiceChatWidget() = default;

QJsonArray rServiceChatWidget::serviceChatMetadata(const ServiceChatParam& param)
{
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    QJsonArray items;
    addItem(
        items, QStringLiteral("财富等级"), RFunLevelMgr::getInstance()->getFunLevelNameById(me ? me->m_nFunLevel : -1));
    addItem(items, QStringLiteral("应用版本"), config("appVersion"));
    addItem(items, QStringLiteral("系统"), QStringLiteral("windows"));
    addItem(items, QStringLiteral("贵族等级"), QString::number(me ? me->m_nNobilityLevel : -1));
    addItem(items, QStringLiteral("性别"), me && me->m_nSex == 1 ? QStringLiteral("男") : QStringLiteral("女"));
    addItem(items, QStringLiteral("所属应用"), QStringLiteral("蓁屿"));
    addItem(items, QStringLiteral("用户ID"), config("userId"));
    if (config("ServerType").toInt(nullptr, 10) != kProductionServerType) {
        addItem(items, QStringLiteral("服务器"), QStringLiteral("测试服务器"));
    }
    if (param.fromReport) {
        addItem(items, QStringLiteral("举报来源"), QStringLiteral("蓁屿视频主播端"));
    }
    if (!param.intent.isEmpty()) {
        addItem(items, QStringLiteral("用户意图"), param.intent);
    }
    return items;
}

QUrl rServiceChatWidget::serviceChatUrl(const ServiceChatParam& param)
{
    const int kind = serviceKind();
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> me = users->getMyUserInfo();
    const QString metadata
        = QString::fromUtf8(QJsonDocument(serviceChatMetadata(param)).toJson(QJsonDocument::Compact));

    QUrl url(config("ServiceChatServer"));
    url.setPath(QStringLiteral("/kchat/%1").arg(serviceGroup(kind)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), encodedQueryValue(QString::fromUtf8(kServiceNames[kind])));
    query.addQueryItem(QStringLiteral("name"), encodedQueryValue(me ? me->getNickName() : QString()));
    query.addQueryItem(QStringLiteral("phone"), encodedQueryValue(users->getPhoneNumber()));
    query.addQueryItem(QStringLiteral("identity"), encodedQueryValue(config("userId")));
    query.addQueryItem(QStringLiteral("metadata"), encodedQueryValue(metadata));
    url.setQuery(query);
    return url;
}

void rServiceChatWidget::openServiceChat(const ServiceChatParam& param)
{
    const QUrl url = serviceChatUrl(param);
    // The phone number identifies the user: the log keeps only its ends.
    qInfo().noquote() << "service chat url" << maskSecretsInText(url.toString(), { QStringLiteral("phone") });
    ui.webEngineView->load(url);
    peltra::present(this);
}
