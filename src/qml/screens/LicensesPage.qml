pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The client's name and version, then each third-party component it ships; a component opens
// its licence text. Both views scroll by keyboard.
Item {
    id: page
    objectName: "licensesPage"

    signal back()

    // The component whose text is shown, or -1 for the list.
    property int current: -1
    readonly property var components: licenses.components
    readonly property string currentName: current >= 0 ? components[current].name : ""

    function open(index) {
        page.current = index
        const c = components[index]
        licenceText.text = c.name + " " + c.version + "\n" + c.license + "\n\n\n" + licenses.text(index)
        textFlick.contentY = 0
        textFlick.forceActiveFocus()
    }
    function leave() {
        if (page.current >= 0) {
            page.current = -1
            licenceText.text = ""
            listView.forceActiveFocus()
        } else {
            page.back()
        }
    }
    // Arrows by a line, Page Up/Down by a screen, Home/End to the ends.
    function scroll(flick, event) {
        const line = Theme.spaceXl
        const max = Math.max(0, flick.contentHeight - flick.height)
        let y = flick.contentY
        if (event.key === Qt.Key_Down) y += line
        else if (event.key === Qt.Key_Up) y -= line
        else if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Space) y += flick.height - line
        else if (event.key === Qt.Key_PageUp) y -= flick.height - line
        else if (event.key === Qt.Key_Home) y = 0
        else if (event.key === Qt.Key_End) y = max
        else return
        flick.contentY = Math.max(0, Math.min(max, y))
        event.accepted = true
    }

    Keys.onEscapePressed: page.leave()
    Component.onCompleted: listView.forceActiveFocus()

    LicenseList { id: licenses }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceS
            spacing: Theme.spaceXs
            IconButton {
                objectName: "licensesBack"
                iconName: "arrow_back"
                toolTip: qsTrId("close")
                onClicked: page.leave()
                // The arrow points back along the reading direction.
                LayoutMirroring.enabled: false
                rotation: Localization.rightToLeft ? 180 : 0
            }
            AppText {
                Layout.fillWidth: true
                text: page.current >= 0 ? page.currentName : qsTrId("licenses")
                font.pixelSize: Theme.titleSize
                font.weight: Font.Bold
                font.letterSpacing: Theme.titleLetterSpacing
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        // The client itself first, then what it ships.
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            visible: page.current < 0
            horizontalAlignment: Text.AlignHCenter
            text: "Korvan"
            font.pixelSize: Theme.titleSize
            font.weight: Font.Bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        AppText {
            objectName: "licensesVersion"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceM
            visible: page.current < 0
            horizontalAlignment: Text.AlignHCenter
            text: SettingsFormat.shortVersion
            color: Theme.surfaceVariantForeground
            Accessible.name: qsTrId("version") + " " + text
        }

        ListView {
            id: listView
            objectName: "licensesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.current < 0
            clip: true
            focus: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("licenses")
            model: page.components
            delegate: Tile {
                required property int index
                required property var modelData
                objectName: "licence_" + modelData.name
                width: ListView.view.width
                title: modelData.name
                // The upstream version and the licence by its name; the text opens below.
                subtitle: modelData.version + " · " + modelData.license
                chevron: true
                Accessible.name: modelData.name
                Accessible.description: subtitle
                onClicked: page.open(index)
            }
        }

        Flickable {
            id: textFlick
            objectName: "licenceTextView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.spaceS
            visible: page.current >= 0
            contentWidth: width
            contentHeight: licenceText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            Accessible.role: Accessible.Document
            Accessible.name: page.currentName
            Keys.onPressed: event => page.scroll(textFlick, event)
            // An English text: the bar stays on the right, clear of the lines, in Farsi too.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            TextEdit {
                id: licenceText
                objectName: "licenceText"
                width: textFlick.width - Theme.spaceL
                readOnly: true
                selectByMouse: true
                // The keys scroll the view; a press only selects.
                activeFocusOnPress: false
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: Theme.surfaceForeground
                selectionColor: Theme.textSelection
                selectedTextColor: Theme.surfaceForeground
                // Licence texts keep their own line breaks and indents.
                font.family: Theme.monoFamily
                font.pixelSize: Theme.compactBodySize
                horizontalAlignment: TextEdit.AlignLeft
                Accessible.role: Accessible.EditableText
                Accessible.name: page.currentName
                Accessible.readOnly: true
            }
        }
    }
}
