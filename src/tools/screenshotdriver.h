#pragma once

#include <QString>

#include <functional>

class QJsonObject;
class QQuickItem;
class QQuickWindow;

// What the screenshot tool does to the window and the stand-ins between pictures. A tool, not
// the product: waiting in a local event loop keeps the script readable.

void spin(int ms);
/// Spins until done() holds; false after timeoutMs.
bool waitFor(const std::function<bool()> &done, int timeoutMs);
/// Prints the failure and ends the tool with status 1.
[[noreturn]] void fail(const QString &what);

/// Replaces the stand-in core's fault-control file.
void writeFaults(const QString &path, const QJsonObject &faults);
[[nodiscard]] QQuickItem *findItem(QQuickItem *item, const QString &objectName);
/// Types into a text field of the login screen, as a user would before signing in.
void fillField(QQuickWindow *window, const char *objectName, const QString &text);
/// Moves some bytes through the running tunnel's SOCKS5 listener (to the dev server), so the
/// traffic figures show real counts.
void pushTraffic(const QString &listen, quint16 targetPort);
/// Shows a tab of the main screen and lets it settle.
void selectTab(QQuickWindow *window, int index);
