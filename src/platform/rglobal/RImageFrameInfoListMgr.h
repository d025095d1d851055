#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One avatar frame (table "ImageFrame"): four texts, two ints, the animation name last.
struct RImageFrameInfo
{
    QString frameId;
    QString frameName;
    QString frameImage; // picture file name; part of the local file name
    QString frameDesc;
    int frameNum = 0; // numeric id; part of the local file name
    int frameKind = 0; // 1: drawn 38x38, 2: drawn 45x45
    QString flashName; // animated frame; empty for a still picture
};

class RImageFrameInfoListMgr : public QObject, public RKeyedTable<int, RImageFrameInfo>
{
    Q_OBJECT
public:
    static RImageFrameInfoListMgr* getInstance();

    bool loadImageFrameInfoListTable(const QString& path);

    RImageFrameInfo getInfoById(int frameId) const; // empty record when absent
    // "res/logo//frame/<frameNum>_<frameImage>"; empty when absent.
    QString getFramePathById(int frameId) const;
    QString getFrameUrlById(int frameId) const;

protected:
    bool readRow(const QJsonObject& row, RImageFrameInfo& info) const override;

private:
    explicit RImageFrameInfoListMgr(QObject* parent = nullptr);
};
