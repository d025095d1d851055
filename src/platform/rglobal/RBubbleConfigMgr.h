#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QObject>

// One chat bubble (table "BubbleConfig").
struct RBubbleConfigInfo
{
    QString bubbleId; // "0" stands for no bubble
    QString bubbleType; // "1": reserved for nobles
    QString name;
    QString showTips;
    QString extra;
    bool isUse = false; // filled by the client from the user's bubble list
    bool isOwn = false;
    QString borderWidth = QStringLiteral("17");
    QString padding = QStringLiteral("-10");
};

class RBubbleConfigMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RBubbleConfigMgr* getInstance();

    bool loadListTable(const QString& path);
    // Downloads the missing bubble pictures; emits sigBubbleLoadFinish when done.
    void loadBubbleImages();

    RBubbleConfigInfo getInfoById(const QString& bubbleId) const; // default record when absent
    // Preview picture: "res/bubble/<id>" is the prefix, "<prefix>_thumb_enable" the file.
    QString getImagePathById(const QString& bubbleId) const;
    QString getImageUrlById(const QString& bubbleId) const;
    // Picture drawn behind a chat message.
    QString getChatPathById(const QString& bubbleId) const;
    QString getChatUrlById(const QString& bubbleId) const;

signals:
    void sigBubbleLoadFinish();

protected:
    void clearRows() override
    {
        m_items.clear();
        m_files.clear();
    }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RBubbleConfigMgr(QObject* parent = nullptr);
    struct Files
    {
        QString thumbImage;
        QString chatImage;
        QString version;
    };
    QHash<QString, RBubbleConfigInfo> m_items;
    QHash<QString, Files> m_files;
};
