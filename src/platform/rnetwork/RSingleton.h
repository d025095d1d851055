#pragma once

// One process-wide instance of T, made on first use (GUI thread).
template <typename T> class RSingleton
{
public:
    static T* getInstance()
    {
        static T* instance = new T();
        return instance;
    }
};
