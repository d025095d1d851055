// The live manager's fans page (the anchor's friend fans, page by page), the
// totals of a finished live broadcast, and plain file downloads into a folder.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "records/RFriendFansListModel.h"
#include "rnetwork/RHttpComm.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using QtPromise::QPromise;

namespace {

FriendFansInfo readFansRow(RProtoBufMessage& entry, const QString& userId)
{
    FriendFansInfo row;
    row.userId = userId;
    if (entry.getString(QStringLiteral("nickName"), &row.nickName)) {
        row.nickName = urlDecode(row.nickName);
    }
    if (entry.getString(QStringLiteral("slogan"), &row.slogan)) {
        row.slogan = urlDecode(row.slogan);
    }
    entry.getString(QStringLiteral("headFrameId"), &row.headFrameId);
    entry.getInt32(QStringLiteral("sex"), &row.sex);
    entry.getInt32(QStringLiteral("age"), &row.age);
    entry.getInt32(QStringLiteral("funLevel"), &row.funLevel);
    entry.getInt64(QStringLiteral("vip"), &row.vip);
    entry.getString(QStringLiteral("id"), &row.id);
    entry.getString(QStringLiteral("headUrl"), row.headUrl, QString());
    row.headState = -1;
    row.headImage = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
    return row;
}

// The part of a caller's name that names a file inside the folder; empty
// when nothing of it is a plain file name.
QString plainFileName(const QString& name)
{
    QString base = name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    if (base == QLatin1String(".") || base == QLatin1String("..")) {
        return QString();
    }
    return base;
}

} // namespace

QPromise<void> RLiveMgr::getLiveFriendList(const QString& lastId, int size)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getLiveFriendList"));
    request->setString(QStringLiteral("lastId"), lastId);
    request->setInt32(QStringLiteral("size"), size);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        if (!response.message) {
            return;
        }
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
            rUserInfoManager::getInstance()->updateUserInfo(entry.data(), false);
            QString userId;
            entry->getString(QStringLiteral("userId"), &userId);
            if (m_friendFansListModel->contains(userId)) {
                continue;
            }
            const FriendFansInfo row = readFansRow(*entry, userId);
            images->requestLoadImage(userId, LoadHeadImage, true).fail([] {});
            images->requestLoadImage(userId, LoadHeadFrame, true).fail([] {});
            m_friendFansListModel->addFriendFan(row);
        }
    }),
        QStringLiteral("getLiveFriendList fail"));
}

void RLiveMgr::getOverLiveTotal()
{
    m_overLiveDiamondTotal = 0;
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getOverLiveTotal"));
    RLiveRequest::logFailures(request.send().then([this](const RRServerResponse& response) {
        if (response.state != 1) {
            qInfo() << response.state << getResponseErrorText(response);
            return;
        }
        if (!response.message) {
            return;
        }
        response.message->getInt64(QStringLiteral("diamondTotal"), &m_overLiveDiamondTotal);
        response.message->getInt32(QStringLiteral("newFriendCount"), &m_overLiveNewFriendCount);
        emit sigGetOverLiveTotalInfoFinished();
    }),
        QStringLiteral("getOverLiveTotal fail"));
}

void RLiveMgr::buyMallGoods(const QString& giftId, int count)
{
    Q_UNUSED(giftId)
    Q_UNUSED(count)
}

QNetworkReply* RLiveMgr::downloadToDir(const QString& fileName, const QString& url, QString dirPath)
{
    QDir().mkpath(dirPath);
    QNetworkRequest request { QUrl(url) };
    RHttpComm::getInstance()->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = RHttpComm::getInstance()->getNetworkManager()->get(request);
    const QString name = plainFileName(fileName);
    connect(reply, &QNetworkReply::finished, this, [reply, dirPath, name, fileName] {
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        // An error page is no file.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
            qInfo() << "downloadToDir failed" << reply->url() << status << reply->errorString();
            return;
        }
        if (bytes.isEmpty()) {
            return;
        }
        if (name.isEmpty()) {
            qInfo() << "downloadToDir refused the file name" << fileName;
            return;
        }
        QFile file(QStringLiteral("%1%2%3").arg(dirPath, QString(QDir::separator()), name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(bytes);
            file.close();
        }
    });
    return reply;
}
