#pragma once

class QWindow;

/// The native side of the application window: its title bar.
namespace WindowChrome {

/// Asks the window system for a dark (true) or light title bar. Returns false when the
/// system refused or has no such setting (everywhere but Windows 10 1809 and later).
bool setDarkTitleBar(QWindow *window, bool dark);

} // namespace WindowChrome
