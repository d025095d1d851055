// The signal object of one key of the label manager: a picture pushed for the
// key reaches the label bound to it.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class RAsynLabelSignal : public QObject
{
    Q_OBJECT
public:
    RAsynLabelSignal();
    // Copies carry only the key (and no parent), so that the object can be held
    // by value in a hash.
    RAsynLabelSignal(const RAsynLabelSignal& other);
    RAsynLabelSignal& operator=(const RAsynLabelSignal& other);
    ~RAsynLabelSignal() override;

    void setKey(QString key);
    QString key() const { return m_key; }

signals:
    void sigSetPixmap(QPixmap pixmap);

private:
    QString m_key;
};
