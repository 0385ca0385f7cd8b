#pragma once

#include <QSize>
#include <QString>

class KorvanApp;
class QQuickWindow;
class Shooter;

/// The Routes tab wide and narrow with its network segment, and the locations view: auto and a
/// country chosen, a server chosen in an open country with pings, a ping run, search, no match,
/// favourites, a failed and an empty list. `apiBase` and `adminToken` reach the dev server's
/// admin interface; `faultsFile` is the core's. Leaves the connect tab shown.
void shootLocations(Shooter &shooter, QQuickWindow *window, KorvanApp *root, const QString &apiBase,
                    const QString &adminToken, const QString &faultsFile, QSize wide, QSize narrow);

/// The connect screen without a location: every server of the dev server disabled, so the
/// account's configuration brings none. Last, as the account has no server after it.
void shootWithoutLocation(Shooter &shooter, QQuickWindow *window, KorvanApp *root,
                          const QString &apiBase, const QString &adminToken, QSize wide,
                          QSize narrow);
