// The live manager's file transfers: the room cover, report screenshots and
// other images posted to the resource server, packed log files, the chat
// record, the report request, gift naming and gift animation downloads
// turned into sprite sheets.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveMgrSettingsSteps.h"
#include "live/manager/RLiveRequest.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rutility/RUrlCodec.h"
#include "rutility/VideoMovieUtils.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/requests/BagCmd.h"
#include "service/requests/ResourceCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

#include <minizip/zip.h>

using QtPromise::QPromise;

int RLiveMgr::s_coverUploadTimeoutMs = 5000;

namespace {

constexpr int kCoverAccepted = 0;
constexpr int kCoverBreaksRules = 7;
constexpr int kReviewPending = 4034;
constexpr int kReviewCoverPending = 4042;
constexpr int kLogReadBlock = 10240;
const QString kLogFolder = QStringLiteral("log");

using MovieCallback = std::function<void(VideoMovieUtils::SpriteSheetVo*)>;

QMutex s_movieDownloadMutex;
QMap<QString, QList<MovieCallback>> s_movieDownloadWaiters;

using peltra::config;

QString md5Upper(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QPromise<QByteArray> postResource(const QString& userId, const QString& logoType, const QString& filePath,
    const QString& tickToken, const QByteArray& body)
{
    return RHttpComm::getInstance()->post(
        RLiveMgr::resourceUploadUrl(userId, logoType, filePath, tickToken), body, RHttpComm::E_OctetStream);
}

// True when path names a file inside the program's "log/" folder.
bool isInsideLogFolder(const QString& path)
{
    const QString folder = QDir(kLogFolder).canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

QByteArray readInBlocks(const QString& path)
{
    QByteArray data;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return data;
    }
    for (QByteArray block = file.read(kLogReadBlock); !block.isEmpty(); block = file.read(kLogReadBlock)) {
        data += block;
    }
    return data;
}

} // namespace

QUrl RLiveMgr::resourceUploadUrl(
    const QString& userId, const QString& logoType, const QString& filePath, const QString& tickToken)
{
    QUrl url(config("ResURLServer"));
    url.setPath(QStringLiteral("/resource/upload"));
    const QString sign = md5Upper((filePath + tickToken).toUtf8());
    url.setQuery(QStringLiteral("userId=%1&logoType=%2&filePath=%3&sign=%4")
                     .arg(urlEncode(userId), urlEncode(logoType), urlEncode(filePath), sign),
        QUrl::StrictMode);
    return url;
}

QPromise<bool> RLiveMgr::uploadCover(const QString& target, const QString& filePath)
{
    if (!m_bCoverChanged) {
        return QPromise<bool>::resolve(false);
    }
    QByteArray data;
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly)) {
        data = file.readAll();
    }
    return createLogoUploadInfo(8, target, target, data);
}

QPromise<bool> RLiveMgr::createLogoUploadInfo(
    int type, const QString& target, const QString& /*target2*/, const QByteArray& data)
{
    if (data.isEmpty()) {
        qInfo() << "上传封面数据空" << m_coverPath;
        return QPromise<bool>::resolve(false);
    }
    const QString userId = config("userId");
    auto chain
        = ResourceCmd_createLogoUploadInfo(type, target)
              .then([this, data, userId](const RRServerResponse& response) {
                  RLiveRequest::checkState(response);
                  if (!response.message) {
                      throw QStringLiteral("上传封面数据空%1").arg(response.state);
                  }
                  response.message->getString(QStringLiteral("logoType"), m_coverLogoType);
                  response.message->getString(QStringLiteral("filePath"), m_coverFilePath);
                  return postResource(userId, m_coverLogoType, m_coverFilePath, m_tickToken, data)
                      .timeout(s_coverUploadTimeoutMs);
              })
              .then([this, userId](const QByteArray& body) {
                  // Only a number is an answer: any other body is a failure, never an acceptance.
                  bool isNumber = false;
                  const int answer = body.trimmed().toInt(&isNumber);
                  if (isNumber && answer == kCoverAccepted) {
                      return ResourceCmd_reportNewRoomLogoUrl(userId, m_coverFilePath);
                  }
                  if (isNumber && answer == kCoverBreaksRules) {
                      throw QStringLiteral("图片涉及违规");
                  }
                  throw QStringLiteral("上传封面数据失败:") + QString::fromUtf8(body);
              })
              .then([this](const RRServerResponse& response) {
                  if (response.state == kReviewPending) {
                      MyMessageBox::showMessage(nullptr, MyMessageBox::kTipTitle,
                          QStringLiteral("图片审核中，请稍后，审核并不影响您的开播，请继续\n"), false, QString());
                  } else if (response.state == kReviewCoverPending) {
                      MyMessageBox::showMessage(nullptr, MyMessageBox::kTipTitle,
                          QStringLiteral("封面审核中，审核过程不影响开播"), false, QString());
                  } else {
                      RLiveRequest::checkState(response);
                  }
                  m_bCoverChanged = false;
                  return true;
              });
    return RLiveRequest::settle(
        chain, RLiveRequest::Steps { QString(), false, false, QStringLiteral("上传封面数据失败:timeout") });
}

QPromise<RRServerResponse> RLiveMgr::changeLiveCover(bool hadLogoUpload)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.changeLiveCover"));
    request->setBool(QStringLiteral("hadLogoUpload"), hadLogoUpload);
    if (hadLogoUpload) {
        request->setBytes(QStringLiteral("logoBytes"), QByteArray(""));
    }
    return request.send();
}

QPromise<void> RLiveMgr::createUploadChannel(int type, QStringList files)
{
    // A report uploads into the slots granted for it only.
    m_uploadChannelInfos.clear();
    RLiveRequest request(QStringLiteral("ResourceCmd.createUploadChannel"));
    request->setInt32(QStringLiteral("type"), type);
    request->setString(QStringLiteral("target"), config("userId"));
    request->setInt32(QStringLiteral("targetNum"), files.size());
    auto chain = request.send().then([this](const RRServerResponse& response) {
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        for (const RProtoMsgPtr& info : msg->getMutableRepeatedPtrField(QStringLiteral("infos"))) {
            QString logoType;
            QString filePath;
            info->getString(QStringLiteral("logoType"), logoType);
            info->getString(QStringLiteral("filePath"), filePath);
            m_uploadChannelInfos.append(qMakePair(logoType, filePath));
        }
    });
    return RLiveRequest::settle(chain,
        RLiveRequest::Steps { QStringLiteral("createUploadChannel fail") }.withTextTag(
            QStringLiteral("打通资源上传通道失败: ")));
}

QPromise<QString> RLiveMgr::uploadFile(QList<QByteArray> files)
{
    const QString userId = config("userId");
    QVector<QPromise<QByteArray>> posts;
    for (int i = 0; i < m_uploadChannelInfos.size() && i < files.size(); ++i) {
        const auto& slot = m_uploadChannelInfos.at(i);
        posts.append(postResource(userId, slot.first, slot.second, m_tickToken, files.at(i)));
    }
    return QtPromise::all(posts).then([](const QVector<QByteArray>& answers) {
        QString joined;
        for (const QByteArray& answer : answers) {
            joined += QString::fromUtf8(answer) + QLatin1Char('-');
        }
        return joined;
    });
}

QPromise<QVector<QByteArray>> RLiveMgr::uploadImageData(
    const QVector<QPair<QString, QString>>& uploadSlots, const QList<QByteArray>& images)
{
    const QString userId = config("userId");
    const QString tickToken = getInstance()->m_tickToken;
    QVector<QPromise<QByteArray>> posts;
    for (int i = 0; i < uploadSlots.size() && i < images.size(); ++i) {
        posts.append(postResource(userId, uploadSlots.at(i).first, uploadSlots.at(i).second, tickToken, images.at(i)));
    }
    return QtPromise::all(posts);
}

QPromise<void> RLiveMgr::reportUserWarn(QString illegalId, int entrance, int reason, qint64 reportTime,
    QString reportContent, bool isBlock, QString chatContent)
{
    RLiveRequest request(QStringLiteral("MyCmd.reportUserWarn"));
    request->setString(QStringLiteral("illegalId"), illegalId);
    request->setInt32(QStringLiteral("entrance"), entrance);
    request->setInt32(QStringLiteral("reason"), reason);
    request->setInt64(QStringLiteral("reportTime"), reportTime);
    request->setString(QStringLiteral("reportContent"), reportContent);
    request->setBool(QStringLiteral("isBlock"), isBlock);
    request->setString(QStringLiteral("chatContent"), chatContent);
    if (m_uploadChannelInfos.isEmpty()) {
        request->addString(QStringLiteral("imgsUrl"), QString());
    }
    for (const auto& slot : qAsConst(m_uploadChannelInfos)) {
        request->addString(QStringLiteral("imgsUrl"), urlEncode(slot.second));
    }
    // Every failure is shown, whatever its code.
    constexpr int kNoSkippedCode = 1;
    return RLiveMgrSteps::withPopup(
        request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        QStringLiteral("reportUserWarn fail"), kNoSkippedCode);
}

bool RLiveMgr::zipLogFile(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray content = source.readAll();
    zipFile zip = zipOpen64(QFile::encodeName(path + QStringLiteral(".zip")).constData(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    zip_fileinfo info = {};
    const QByteArray entryName = QFileInfo(path).fileName().toUtf8();
    bool added = zipOpenNewFileInZip(zip, entryName.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                     Z_DEFAULT_COMPRESSION)
        == ZIP_OK;
    added = added && zipWriteInFileInZip(zip, content.constData(), unsigned(content.size())) == ZIP_OK;
    added = zipCloseFileInZip(zip) == ZIP_OK && added;
    zipClose(zip, nullptr);
    return added;
}

void RLiveMgr::uploadLogs(QString path, int kind, bool pack)
{
    if (path.isEmpty()) {
        qInfo() << "上传日志名为空" << path;
        return;
    }
    qInfo() << "请求上传日志" << path;
    // Only the program's own log files leave the machine.
    if (!isInsideLogFolder(path)) {
        qInfo() << "上传日志不在日志目录" << path;
        return;
    }
    const QString userId = config("userId");
    const QString fileName = QFileInfo(path).fileName();
    QString remotePath;
    switch (kind) {
    case 2:
        remotePath = QStringLiteral("app/rr/logPC/%1/%2/%3").arg(userId, QStringLiteral("IM"), fileName);
        break;
    case 3:
        remotePath = QStringLiteral("app/rr/logPC/%1/%2/%3").arg(userId, QStringLiteral("Custom"), fileName);
        break;
    case 5:
        remotePath = QStringLiteral("app/rr/logPC/%1/%2").arg(userId, fileName);
        break;
    default:
        qInfo() << "上传类型不存在" << path << kind;
        return;
    }
    if (pack && zipLogFile(path)) {
        remotePath += QStringLiteral(".zip");
        path += QStringLiteral(".zip");
    }
    postResource(userId, QStringLiteral("rr_img"), remotePath, m_tickToken, readInBlocks(path)).fail([] {});
}

void RLiveMgr::uploadLogBroadcast(const RProtoMsgPtr& msg)
{
    if (!msg->hasField(QStringLiteral("type"))) {
        return;
    }
    qint32 type = -1;
    msg->getInt32(QStringLiteral("type"), type, -1);
    QStringList params;
    if (msg->getFiledSize(QStringLiteral("params")) > 0) {
        msg->getRepeatedString(QStringLiteral("params"), params);
    }
    qInfo() << "上传日志类型" << type;
    switch (type) {
    case 1: // the RTC engine's audio dump
        if (params.isEmpty()) {
            qInfo() << "声网控制参数为空";
            return;
        }
        rrARTCController::getInstance()->enablePcmDump(params.first() == QLatin1String("1"));
        return;
    case 3:
        if (params.isEmpty()) {
            qInfo() << "上传日志参数为空";
            return;
        }
        uploadLogs(params.first(), 3, true);
        return;
    case 5: {
        if (params.isEmpty()) {
            qInfo() << "上传日志参数为空";
            return;
        }
        // The list of a folder's files, as a log file of its own. Only the
        // program's own folder may be described to the server.
        const QString folder = params.first();
        const QString root = QDir::current().canonicalPath();
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || (canonical != root && !canonical.startsWith(root + QLatin1Char('/')))) {
            qInfo() << "上传日志目录不在程序目录" << folder;
            return;
        }
        const QStringList names = rrUtility::getFileNames(folder);
        if (names.isEmpty()) {
            return;
        }
        const QString listPath = kLogFolder + QStringLiteral("/filename.txt");
        QDir().mkpath(kLogFolder);
        QFile list(listPath);
        if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qInfo() << "上传日志文件列表无法写入" << listPath;
            return;
        }
        for (const QString& name : names) {
            const qint64 size = QFileInfo(QDir(folder).filePath(name)).size();
            list.write(QStringLiteral("%1%2%3\t%4\n").arg(folder, QDir::separator(), name).arg(size).toUtf8());
        }
        list.close();
        uploadLogs(listPath, 5, false);
        return;
    }
    default:
        return;
    }
}

void RLiveMgr::uploadChatRecord(
    QString text, int kind, QString roomId, bool speakSwitch, QString receiverId, bool filtered, int fakeSuccessful)
{
    if (text.isEmpty()) {
        return;
    }
    const QString server = config("ChatLogServer");
    if (server.isEmpty()) {
        qInfo() << "CHAT_LOG_SERVER为空";
        return;
    }
    const QString userId = config("userId");
    const QString chatTime = QString::number(getServerTimeMs());
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    QString typeName;
    if (kind == 2) {
        typeName = QStringLiteral("PC主播端视频房公聊");
    } else if (kind == 3) {
        typeName = QStringLiteral("PC主播端视频房私聊");
    } else if (kind == 5) {
        typeName = QStringLiteral("PC主播端好友");
    }
    // The chat-log server's salt is a setting, like the other server values.
    const QString salt = config("ChatLogSignSalt");
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("chatTime"), chatTime);
    form.addQueryItem(QStringLiteral("rrId"), userId);
    form.addQueryItem(QStringLiteral("nickName"), user ? user->getNickName() : QString());
    form.addQueryItem(QStringLiteral("chatInfo"), text);
    form.addQueryItem(QStringLiteral("roomId"), roomId);
    form.addQueryItem(QStringLiteral("chatType"), QString::number(kind));
    form.addQueryItem(QStringLiteral("chatTypeName"), typeName);
    form.addQueryItem(QStringLiteral("richLevel"), user ? QString::number(user->m_nFunLevel) : QString());
    form.addQueryItem(QStringLiteral("anchorLevel"), user ? QString::number(user->m_nLiveLevel) : QString());
    form.addQueryItem(QStringLiteral("roomStatus"), speakSwitch ? QStringLiteral("1") : QStringLiteral("0"));
    form.addQueryItem(QStringLiteral("roomStatusStr"), speakSwitch ? QStringLiteral("上锁") : QStringLiteral("正常"));
    form.addQueryItem(QStringLiteral("sign"), md5Upper((userId + text + chatTime + salt).toUtf8()));
    form.addQueryItem(QStringLiteral("receiverId"), receiverId);
    form.addQueryItem(QStringLiteral("filterStatus"), filtered ? QStringLiteral("1") : QStringLiteral("0"));
    form.addQueryItem(QStringLiteral("anchorId"), getLiveAnchorId());
    if (fakeSuccessful) {
        form.addQueryItem(QStringLiteral("fakeSuccessful"), QStringLiteral("1"));
    }
    QUrl url(server);
    url.setPath(url.path() + QStringLiteral("burySite/rrMessageRecord"));
    RHttpComm::getInstance()->post(url, form.query(QUrl::PrettyDecoded).toUtf8(), RHttpComm::E_Form).fail([] {});
}

void RLiveMgr::downloadMovieGift(const QString& url, const QString& folder, bool flag, MovieCallback callback)
{
    QDir().mkpath(folder);
    const bool isWebp = url.contains(QLatin1String(".webp"), Qt::CaseInsensitive);
    const QString filePath = QDir(folder).absoluteFilePath(
        md5Upper(url.toUtf8()) + (isWebp ? QStringLiteral(".webp") : QStringLiteral(".mp4")));
    const QString saveFolder = VideoMovieUtils::getSaveFolderFromFilePath(filePath);
    VideoMovieUtils::SpriteSheetVo* sheet = nullptr;
    if (VideoMovieUtils::getSpriteSheet(saveFolder, &sheet, flag)) {
        callback(sheet);
        return;
    }
    // One transfer and one conversion per file and kind of sheet: later
    // callers only wait for the first one's result.
    const QString key = filePath + (flag ? QStringLiteral("|trim") : QStringLiteral("|full"));
    bool first = false;
    {
        QMutexLocker locker(&s_movieDownloadMutex);
        QList<MovieCallback>& waiters = s_movieDownloadWaiters[key];
        first = waiters.isEmpty();
        waiters.append(std::move(callback));
    }
    if (!first) {
        qInfo() << "movie file already on its way" << url << filePath;
        return;
    }
    if (QFileInfo(filePath).size() > 0) {
        // Downloaded before (the file only appears complete): convert it again.
        convertMovieGift(key, filePath, saveFolder, isWebp, flag);
        return;
    }
    RHttpComm* http = RHttpComm::getInstance();
    QNetworkRequest request { QUrl(url) };
    http->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = http->getNetworkManager()->get(request);
    qInfo() << "start download movie file" << url << filePath;
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, filePath, url, isWebp, saveFolder, flag] {
        // An error answer (a 404 page, a cut transfer) is not the movie.
        const QByteArray data = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        reply->deleteLater();
        if (data.isEmpty()) {
            qInfo() << "download movie file failed" << url << reply->errorString();
            notifyMovieGiftWaiters(key, nullptr);
            return;
        }
        // Written under a temporary name and renamed when complete, so a
        // cut write never passes for the movie.
        QSaveFile file(filePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
            qInfo() << "movie file cannot be written" << filePath;
            notifyMovieGiftWaiters(key, nullptr);
            return;
        }
        qInfo() << (isWebp ? "end download webp" : "end download mp4") << url << filePath;
        convertMovieGift(key, filePath, saveFolder, isWebp, flag);
    });
}

void RLiveMgr::convertMovieGift(
    const QString& key, const QString& filePath, const QString& saveFolder, bool isWebp, bool flag)
{
    // The frames are made in a folder of their own and moved beside the
    // movie once they are all there; a failure leaves nothing behind.
    QString base = saveFolder;
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const QString partFolder = base + (flag ? QStringLiteral(".trim.part/") : QStringLiteral(".part/"));
    QDir(partFolder).removeRecursively();
    VideoMovieUtils::convertMovieFileToPngs(this, isWebp ? QStringLiteral("webp2png") : QStringLiteral("mp42png"),
        filePath, partFolder, flag,
        [key, filePath, saveFolder, partFolder, flag](VideoMovieUtils::SpriteSheetVo* made) {
            const bool converted = made != nullptr;
            delete made;
            VideoMovieUtils::SpriteSheetVo* sheet = nullptr;
            if (converted && moveMovieFrames(partFolder, saveFolder)) {
                VideoMovieUtils::getSpriteSheet(saveFolder, &sheet, flag);
            }
            QDir(partFolder).removeRecursively();
            if (!sheet) {
                qInfo() << "movie file cannot be converted" << filePath;
                QFile::remove(filePath);
            }
            notifyMovieGiftWaiters(key, sheet);
        });
}

bool RLiveMgr::moveMovieFrames(const QString& fromFolder, const QString& toFolder)
{
    QDir from(fromFolder);
    QDir().mkpath(toFolder);
    QDir to(toFolder);
    const QStringList files = from.entryList(QDir::Files, QDir::Name);
    QStringList last;
    // The sheet goes last: a folder counts as done only once its sheet is there.
    for (const QString& name : files) {
        if (name.endsWith(QLatin1String(".json"))) {
            last.append(name);
            continue;
        }
        to.remove(name);
        if (!from.rename(name, to.filePath(name))) {
            return false;
        }
    }
    for (const QString& name : qAsConst(last)) {
        to.remove(name);
        if (!from.rename(name, to.filePath(name))) {
            return false;
        }
    }
    return true;
}

void RLiveMgr::notifyMovieGiftWaiters(const QString& key, VideoMovieUtils::SpriteSheetVo* sheet)
{
    QList<MovieCallback> waiters;
    {
        QMutexLocker locker(&s_movieDownloadMutex);
        waiters = s_movieDownloadWaiters.take(key);
    }
    if (waiters.isEmpty()) {
        delete sheet;
        return;
    }
    // Every copy is made before any receiver may free the sheet; the
    // callbacks run outside the lock, so one may ask for another movie.
    QVector<VideoMovieUtils::SpriteSheetVo*> sheets { sheet };
    for (int i = 1; i < waiters.size(); ++i) {
        sheets.append(sheet ? sheet->clone() : nullptr);
    }
    for (int i = 0; i < waiters.size(); ++i) {
        waiters.at(i)(sheets.at(i));
    }
}
