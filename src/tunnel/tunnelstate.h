#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The tunnel's connection states; QML names them TunnelState.Connected and so on, without
/// needing the controller itself.
namespace TunnelStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(TunnelState)

/// In this order; the log prints them by name.
enum class State { Disconnected, Connecting, Connected, Disconnecting, Error };
Q_ENUM_NS(State)

} // namespace TunnelStates
