#pragma once

#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

// A screen or window rectangle, in the order the callers read it.
struct PCInfo
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// What the SDK-initialisation service answered.
struct RInitInfo
{
    int updateState = 0; // 1: the record carries update information
    QString notice; // shown when there is no update information
    int updateType = 0; // 1 forced, 2 optional, else no update
    QString packageUrl; // where the update package lies
    QString version; // version of the package
    QString updateText; // what the update brings
};

// The process-wide key/value configuration, loaded from
// "Config/GlobalConfig.json" (a flat JSON object of texts) and filled at run
// time. Values may hold the placeholders "${LOCAL_HTTP}" and "${LOCAL_WS}",
// which initRNetWork replaces with the embedded server's addresses.
class RGlobalConfig : public QObject
{
    Q_OBJECT

public:
    static RGlobalConfig* getInstance();

    // False when the file cannot be used at all. A damaged file (unreadable,
    // empty, not JSON, not an object, or members that are not texts) is
    // logged at error level and named by damage() until a sound one loads.
    bool loadConfigFromFile(const QString& path);
    // "<path>: <what is wrong>" for the last file loaded, empty when it was sound.
    QString damage() const;
    QString getConfig(const QString& key) const;
    void setConfig(const QString& key, const QString& value);
    QStringList keys() const;

    // Secrets handed out at run time from the configuration ("APPKey",
    // "AgoraAPPKey"); empty when not configured.
    QString getAPPKey() const;
    QString getAgoraAPPKey() const;

    // Reads an SDK-initialisation reply (JSON: {"state":1,"data":{...}}): the
    // update fields go into the record, the texts under "config" into the
    // configuration (among them "WSUrlServer"). False when it is not such a reply.
    bool parseSDKInit(const QByteArray& reply);
    const RInitInfo& getSDKInit() const;

    // The writable main-screen rectangle: the live window keeps its own
    // geometry there (the primary screen's rectangle until it first does).
    PCInfo& getPCInfo();
    // The home window's geometry, kept up to date by the home window (the
    // primary screen's rectangle until it first does).
    PCInfo& getPCInfo_Hall();

    // Address of a named web page: the configuration value "CefPage_<page>",
    // put after "H5WebServer" when relative, with query appended; empty for an
    // unknown page.
    QString getCefUrl(const QString& page, const QString& query) const;

    // Unpacks a ZIP archive: into a folder named after the archive beside it
    // when ownFolder is true, else into the archive's folder. Entries whose
    // path would leave the target folder are refused (and the whole call
    // fails). Safe to call from any thread.
    static bool unZipFile(const QString& zipPath, bool ownFolder);
    static bool unZipFile(const QString& zipPath, const QString& targetDir);

private:
    explicit RGlobalConfig(QObject* parent = nullptr);

    mutable QReadWriteLock m_lock;
    QHash<QString, QString> m_values;
    QString m_damage;
    RInitInfo m_initInfo;
    PCInfo m_pcInfo;
    PCInfo m_pcInfoHall;
};
