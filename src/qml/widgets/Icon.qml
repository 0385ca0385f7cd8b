import QtQuick
import Korvan

// One Material icon by its ligature name ("dns", "power_settings_new").
Text {
    id: icon

    property string name
    property real size: Theme.iconSize
    // Icons that point along the reading direction turn round under right-to-left layouts.
    property bool mirrorInRtl: false

    text: name
    color: Theme.surfaceForeground
    font.family: Theme.iconFamily
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    Accessible.ignored: true
    transform: Scale {
        origin.x: icon.width / 2
        xScale: icon.mirrorInRtl && icon.LayoutMirroring.enabled ? -1 : 1
    }
}
