#pragma once

#include <QCoroTask>

#include <chrono>
#include <memory>

class KorvanFFI;

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

namespace Startup {

/// The client's entry sequence; returns the process exit code.
int run(int argc, char **argv);

/// Steps 3 and 4: loads the tunnel core and asks it to undo networking an earlier run left
/// behind. Neither failure stops start-up.
QCoro::Task<void> prepareTunnelCore();
/// The same with this core and limit: the recovery is given up on once the limit passes.
QCoro::Task<void> prepareTunnelCore(std::shared_ptr<KorvanFFI> ffi,
                                    std::chrono::milliseconds recoverLimit);

/// Lets "import Korvan" find the module's QML files in the resources, and the screens the
/// flag pictures.
void addModuleImportPath(QQmlEngine &engine);

/// Loads the root item into the engine and returns its window, or nullptr on a QML error.
QQuickWindow *openMainWindow(QQmlApplicationEngine &engine);

} // namespace Startup
