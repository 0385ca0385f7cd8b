import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The tail of the tunnel core's log: copy, clear and read again.
Item {
    id: screen
    objectName: "logScreen"

    signal back()

    readonly property string shown: viewer.readError.length > 0
                                    ? qsTrId("logsReadError").arg(viewer.readError) : viewer.text

    Keys.onEscapePressed: screen.back()

    LogViewer {
        id: viewer
        onCleared: error => {
            if (error.length === 0)
                SnackBars.show(qsTrId("logsClearSuccess"), Theme.logsNoticeMs)
            else
                SnackBars.show(qsTrId("amActionFailed").arg(error), 0)
        }
    }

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
                objectName: "logsBack"
                iconName: "arrow_back"
                toolTip: qsTrId("close")
                onClicked: screen.back()
                // The arrow points back along the reading direction.
                LayoutMirroring.enabled: false
                rotation: Localization.rightToLeft ? 180 : 0
            }
            AppText {
                Layout.fillWidth: true
                text: qsTrId("logs")
                font.pixelSize: Theme.titleSize
                font.weight: Font.Bold
                font.letterSpacing: Theme.titleLetterSpacing
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            IconButton {
                objectName: "logsCopy"
                visible: viewer.hasContent
                iconName: "content_copy"
                toolTip: qsTrId("copy")
                onClicked: {
                    Clipboard.copy(screen.shown)
                    SnackBars.show(qsTrId("logsCopySuccess"), Theme.logsNoticeMs)
                }
            }
            IconButton {
                objectName: "logsClear"
                visible: viewer.hasContent
                iconName: "delete"
                toolTip: qsTrId("delete")
                onClicked: viewer.clear()
            }
            IconButton {
                objectName: "logsRefresh"
                iconName: "refresh"
                toolTip: qsTrId("logsRefresh")
                onClicked: viewer.refresh()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: viewer.status === LogViewer.Loading
                running: visible
                Accessible.name: qsTrId("logs")
            }
            AppText {
                objectName: "logsEmpty"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceXl
                visible: viewer.status === LogViewer.Empty || viewer.status === LogViewer.EmptyFile
                // The path reads left to right inside a right-to-left sentence.
                text: viewer.status === LogViewer.EmptyFile
                      ? qsTrId("logsFileEmpty")
                      : qsTrId("logsNotFound").arg(viewer.path.length > 0 ? "\u2066" + viewer.path + "\u2069" : "")
                color: Theme.surfaceVariantForeground
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Flickable {
                id: flick
                anchors.fill: parent
                anchors.margins: Theme.spaceS
                visible: viewer.status === LogViewer.Content
                contentWidth: width
                contentHeight: logText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Shown whenever the lines do not fit, and only then.
                ScrollBar.vertical: ScrollBar {
                    objectName: "logsScrollBar"
                    policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                // Lines read left to right; the bar stays on the right, clear of them, in Farsi
                // too.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                // The newest lines first in sight.
                onContentHeightChanged: contentY = Math.max(0, contentHeight - height)
                onVisibleChanged: if (visible) contentY = Math.max(0, contentHeight - height)

                TextEdit {
                    id: logText
                    objectName: "logsText"
                    width: flick.width - Theme.spaceL
                    text: screen.shown
                    readOnly: true
                    selectByMouse: true
                    // Between words; a word longer than the line is cut as a last resort.
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                    textFormat: TextEdit.PlainText
                    color: Theme.surfaceForeground
                    selectionColor: Theme.textSelection
                    selectedTextColor: Theme.surfaceForeground
                    font.family: viewer.fixedFontFamily
                    font.pointSize: Theme.logFontPointSize
                    horizontalAlignment: TextEdit.AlignLeft
                }
            }
        }
    }
}
