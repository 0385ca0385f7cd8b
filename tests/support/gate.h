#pragma once

#include <QObject>

namespace TestSupport {

/// Holds a task (awaiting `opened`) until the test opens it.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

} // namespace TestSupport
