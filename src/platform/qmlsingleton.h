#pragma once

#include <QJSEngine>
#include <QPointer>

class QQmlEngine;

/// The QML singleton of a holder the root creates: `create()` hands QML the root's instance
/// with C++ ownership. Derive as `class X : public QObject, public QmlSingleton<X>`.
template <typename T> class QmlSingleton {
public:
    /// Set by the root once the instance exists; cleared by itself when the instance goes.
    static void setInstance(T *instance) { s_instance = instance; }
    /// QML's way to the root's instance (null before it exists and after it is gone). C++
    /// code is handed its holders and has no way in here.
    static T *create(QQmlEngine *, QJSEngine *)
    {
        T *instance = s_instance.data();
        if (instance)
            QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }

private:
    static inline QPointer<T> s_instance;
};
