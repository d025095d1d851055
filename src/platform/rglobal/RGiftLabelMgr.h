#pragma once

#include "RKeyedTable.h"

#include <QMap>
#include <QObject>

// One gift label (table "GiftLabel"): an int and four texts.
struct RGiftLabelInfo
{
    int labelId = 0;
    QString labelName; // back-office name, not shown
    QString labelText; // the tag text
    QString startColor; // gradient start ("#5998FF"); empty: the default look
    QString endColor; // gradient end
};

class RGiftLabelMgr : public QObject, public RKeyedTable<int, RGiftLabelInfo, QMap<int, RGiftLabelInfo>>
{
    Q_OBJECT
public:
    static RGiftLabelMgr* getInstance();

    // Emits sigUpdate after every load, successful or not.
    bool loadListTable(const QString& path);
    QMap<int, RGiftLabelInfo> getGiftLabelMap() const;

signals:
    void sigUpdate();

protected:
    bool readRow(const QJsonObject& row, RGiftLabelInfo& info) const override;

private:
    explicit RGiftLabelMgr(QObject* parent = nullptr);
};
