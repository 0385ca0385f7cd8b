// What the controller tests share: a server address, core statistics and log, the state trail.
#pragma once

#include "tunnelfixture.h"

#include "tunnel/systemeventservice.h"

#include <QSignalSpy>

using State = TunnelController::TunnelState;

const QString server = QStringLiteral("127.0.0.1:9");

inline QJsonObject statsOverride(bool connected, const char *connState)
{
    const QJsonObject stats{{"bytes_up", 10},         {"bytes_down", 20},
                            {"connected", connected}, {"conn_state", connState},
                            {"kill_switch", true},    {"kill_switch_armed", false}};
    return {
        {"stats_override", QString::fromUtf8(QJsonDocument(stats).toJson(QJsonDocument::Compact))}};
}

inline QByteArray coreLog(const TunnelFixture &f)
{
    QFile file(f.m_env.localAppData() + QStringLiteral("/korvan/korvan.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records every distinct state the controller passes through.
struct StateTrail {
    QList<State> states;
    explicit StateTrail(TunnelController *p)
    {
        states.append(p->state());
        QObject::connect(p, &TunnelController::stateChanged, p, [this, p] {
            if (states.constLast() != p->state())
                states.append(p->state());
        });
    }
};
