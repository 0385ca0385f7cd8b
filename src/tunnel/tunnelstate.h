#pragma once

#include <QObject>

/// The tunnel's connection states; QML names them TunnelState.Connected and so on, without
/// needing the controller itself (registered by the QML module, qml/tunnelstateforeign.h).
namespace TunnelStates {
Q_NAMESPACE

/// In this order; the log prints them by name.
enum class State { Disconnected, Connecting, Connected, Disconnecting, Error };
Q_ENUM_NS(State)

} // namespace TunnelStates
