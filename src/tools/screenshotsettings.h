#pragma once

#include <QSize>

class QQuickWindow;
class SetupWizard;
class Shooter;

/// The settings tab from top to bottom, each of its sheets, a help sheet and the log viewer
/// with and without content, the licences list and a licence. Leaves the connect tab shown.
void shootSettings(Shooter &shooter, QQuickWindow *window, QSize wide, QSize narrow);

/// Each setup-assistant page with an answer chosen, and the done page with and without answers.
void shootSetupWizard(Shooter &shooter, QQuickWindow *window, SetupWizard *wizard, QSize wide,
                      QSize narrow);
