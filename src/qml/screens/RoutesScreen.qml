import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The Routes tab: the locations view and the network settings behind one selector, under the
// headline on wide windows and below the view on narrow ones. Only the selected view exists,
// and only while the tab is shown, so leaving it drops what the view held.
Item {
    id: screen
    objectName: "routesScreen"

    property bool wide: true
    property bool shown: true
    // 0 locations, 1 network.
    property int segment: 0
    signal segmentChosen(int index)

    readonly property var labels: [qsTrId("rtTabLocations"), qsTrId("network")]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceM

        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            text: qsTrId("mnRoutes")
            font.pixelSize: Theme.titleSize
            font.weight: Font.Bold
            font.letterSpacing: Theme.titleLetterSpacing
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        SegmentedButton {
            objectName: "routesSegmentsTop"
            visible: screen.wide
            Layout.fillWidth: true
            labels: screen.labels
            currentIndex: screen.segment
            onActivated: index => screen.segmentChosen(index)
        }
        Loader {
            objectName: "routesView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: screen.shown
            sourceComponent: screen.segment === 1 ? networkView : locationsView
        }
        SegmentedButton {
            objectName: "routesSegmentsBottom"
            visible: !screen.wide
            Layout.fillWidth: true
            labels: screen.labels
            currentIndex: screen.segment
            onActivated: index => screen.segmentChosen(index)
        }
    }

    Component {
        id: locationsView
        LocationsView {}
    }
    Component {
        id: networkView
        Flickable {
            id: flick
            contentHeight: network.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: network
                width: flick.width
                spacing: Theme.spaceM
                AppText {
                    Layout.fillWidth: true
                    text: qsTrId("rtNetworkHint")
                    color: Theme.surfaceVariantForeground
                    wrapMode: Text.Wrap
                }
                NetworkSettingsSection { Layout.fillWidth: true }
            }
        }
    }
}
