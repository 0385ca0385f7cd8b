#pragma once

#include <QCoroTask>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

namespace Startup {

/// The client's entry sequence; returns the process exit code.
int run(int argc, char **argv);

/// Steps 3 and 4: loads the tunnel core and asks it to undo networking an earlier run left
/// behind. Neither failure stops start-up.
QCoro::Task<void> prepareTunnelCore();

/// Lets "import Korvan" find the module's QML files in the resources.
void addModuleImportPath(QQmlEngine &engine);

/// Loads the root item into the engine and returns its window, or nullptr on a QML error.
QQuickWindow *openMainWindow(QQmlApplicationEngine &engine);

} // namespace Startup
