#pragma once

#include "tunnel/tunnelstate.h"

#include <QtQml/qqmlregistration.h>

// The generated foreign registrations cover classes only; the state enum's namespace is named here.
namespace TunnelStateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(TunnelStates)
QML_NAMED_ELEMENT(TunnelState)
} // namespace TunnelStateForeign
