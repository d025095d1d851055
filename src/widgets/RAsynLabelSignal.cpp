/*
 * Carries a key beside its signal; connections are not copied, so connect to the stored object and
 * not to a copy.
 */
#include "widgets/RAsynLabelSignal.h"

RAsynLabelSignal::RAsynLabelSignal()
    : QObject(nullptr)
{ }

RAsynLabelSignal::RAsynLabelSignal(const RAsynLabelSignal& other)
    : QObject(nullptr)
    , m_key(other.m_key)
{ }

RAsynLabelSignal& RAsynLabelSignal::operator=(const RAsynLabelSignal& other)
{
    m_key = other.m_key;
    return *this;
}

RAsynLabelSignal::~RAsynLabelSignal() = default;

void RAsynLabelSignal::setKey(QString key)
{
    m_key = key;
}
