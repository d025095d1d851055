// Pictures delivered to labels later: by a text key (one key feeds the label
// bound to it last) or addressed to the label itself through sigSetPixmap.
#pragma once

#include "widgets/RAsynLabelSignal.h"

#include <QHash>
#include <QObject>

class QLabel;

class RAsynLabelManager : public QObject
{
    Q_OBJECT
public:
    explicit RAsynLabelManager(QObject* parent = nullptr);
    ~RAsynLabelManager() override;

    void bindLabel(QString key, QLabel* label);
    void setPixmapByKey(QString key, const QPixmap& pixmap);
    // The key's signal object, created on first use.
    RAsynLabelSignal* getSignal(QString key);

signals:
    // A window that downloaded a picture for one RAsynLabel announces it here.
    void sigSetPixmap(QLabel* pObject, QString strPath);

private:
    QHash<QString, RAsynLabelSignal> m_signals;
};
