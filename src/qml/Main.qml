import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvan

// Root window. Its content is replaced by the application root once the screens exist.
ApplicationWindow {
    id: window

    title: "Korvan"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 560
    visible: true

    // Farsi lays the whole window out right to left.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Material.theme: Material.System
    Material.accent: "#4F7CFF"
    Material.primary: "#4F7CFF"

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Korvan"
            font.pixelSize: 32
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: true
            Accessible.name: "Loading"
        }
    }
}
