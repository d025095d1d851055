#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QObject>
#include <QVector>

// One message template (table "Message").
struct RMessageInfo
{
    QString msgId;
    QString groupCode; // "G9000": prank content suggestions
    int tabType = 0; // message-centre tab: 2, 16, 17, 18 or 19
    QString templateText; // body with "#1#".."#3#" and "{1}", "{2}", ... placeholders
    int linkKind = 0; // action of the link
    QString linkText; // the part of the body that becomes the link; may be empty
    QString pagePath; // page path of link kind 7, under the web server
};

class RMessageMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RMessageMgr* getInstance();

    bool loadMessageListTable(const QString& path);

    RMessageInfo getMessageInfoById(const QString& msgId) const; // empty record when absent
    QHash<QString, RMessageInfo> getMessageMap() const;
    QVector<RMessageInfo> getMessagelist() const; // table order
    int getMessageTabType(const QString& msgId) const; // 0 when absent

protected:
    void clearRows() override
    {
        m_list.clear();
        m_index.clear();
    }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_list.size(); }

private:
    explicit RMessageMgr(QObject* parent = nullptr);
    QVector<RMessageInfo> m_list;
    QHash<QString, int> m_index;
};
