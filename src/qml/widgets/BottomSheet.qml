import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan
import "radiogroup.js" as RadioGroup

// A sheet that rises from the bottom edge with a drag handle and a title; Escape closes it.
Drawer {
    id: sheet

    property string title
    default property alias content: body.data

    edge: Qt.BottomEdge
    modal: true
    focus: true
    width: Math.min(parent ? parent.width : 560, 560)
    x: parent ? (parent.width - width) / 2 : 0
    // Never past the window: a longer body scrolls inside.
    height: Math.min(column.implicitHeight + Theme.spaceXl, (parent ? parent.height : 600) * 0.85)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: Theme.surface
        radius: Theme.cardRadius + 10
        // Square off the lower corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
    // A drawer from the top or bottom edge sizes its dimmer to its own width (and sets its
    // opacity to the drawer's position): the scrim inside reaches out over the whole overlay.
    Overlay.modal: Item {
        id: dimmer
        Rectangle {
            x: -dimmer.x
            y: -dimmer.y
            width: dimmer.parent ? dimmer.parent.width : 0
            height: dimmer.parent ? dimmer.parent.height : 0
            color: Theme.scrim
        }
    }
    // The keyboard starts on the current choice, so arrows and Escape work at once: from the
    // first frame of the rise, not the row focused when the sheet last closed.
    onVisibleChanged: if (visible) focusEntry()
    onOpened: focusEntry()
    function focusEntry() {
        const start = RadioGroup.entry(body)
        if (start)
            start.forceActiveFocus(Qt.TabFocusReason)
        else
            body.forceActiveFocus()
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: Theme.spaceS
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spaceM
            width: 36
            height: 4
            radius: 2
            color: Theme.outline
        }
        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.topMargin: Theme.spaceS
            visible: sheet.title.length > 0
            text: sheet.title
            font.pixelSize: Theme.titleSize
            font.weight: Font.Bold
            font.letterSpacing: Theme.titleLetterSpacing
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // What does not fit scrolls, and says so with a bar that is always shown.
        Flickable {
            id: scroller
            objectName: "sheetScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: body.implicitHeight
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            readonly property bool overflows: contentHeight > height + 1
            ScrollBar.vertical: ScrollBar {
                policy: scroller.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ColumnLayout {
                id: body
                width: scroller.width
                spacing: 0
            }
        }
    }
}
