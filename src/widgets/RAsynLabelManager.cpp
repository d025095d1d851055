/*
 * Keeps one signal object per key and routes pictures through it; a picture pushed before a label
 * is bound is not kept for later.
 */
#include "widgets/RAsynLabelManager.h"

#include <QLabel>

RAsynLabelManager::RAsynLabelManager(QObject* parent)
    : QObject(parent)
{ }

RAsynLabelManager::~RAsynLabelManager() = default;

RAsynLabelSignal* RAsynLabelManager::getSignal(QString key)
{
    auto it = m_signals.find(key);
    if (it == m_signals.end()) {
        it = m_signals.insert(key, RAsynLabelSignal());
        it->setKey(key);
    }
    return &it.value();
}

void RAsynLabelManager::bindLabel(QString key, QLabel* label)
{
    RAsynLabelSignal* signal = getSignal(key);
    // Dropping the earlier connections makes the last bound label the sole receiver for the key.
    signal->disconnect();
    QObject::connect(signal, &RAsynLabelSignal::sigSetPixmap, label, qOverload<const QPixmap&>(&QLabel::setPixmap));
}

void RAsynLabelManager::setPixmapByKey(QString key, const QPixmap& pixmap)
{
    emit getSignal(key)->sigSetPixmap(pixmap);
}
