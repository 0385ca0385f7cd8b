import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// A modal dialog: title, body text and a row of actions (AppButton children of `actions`).
// Escape closes it; focus starts on the first action.
Dialog {
    id: dialog

    property string body
    default property alias actions: actionRow.data

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 2 * Theme.spaceXl)
    padding: Theme.spaceXl
    topPadding: Theme.spaceXl
    background: Rectangle {
        radius: Theme.cardRadius + 6
        color: Theme.surface
        border.width: Theme.borderWidth
        border.color: Theme.outlineVariant
    }
    Overlay.modal: Rectangle { color: Theme.scrim }
    header: AppText {
        text: dialog.title
        visible: text.length > 0
        padding: Theme.spaceXl
        bottomPadding: 0
        font.pixelSize: Theme.titleSize
        font.weight: Font.Bold
        font.letterSpacing: Theme.titleLetterSpacing
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXl
        AppText {
            Layout.fillWidth: true
            text: dialog.body
            visible: text.length > 0
            color: Theme.surfaceVariantForeground
            lineHeight: 1.25
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        RowLayout {
            id: actionRow
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spaceS
        }
    }
    onOpened: {
        for (let i = 0; i < actionRow.children.length; ++i) {
            const c = actionRow.children[i]
            if (c.visible && c.focusPolicy !== undefined) {
                c.forceActiveFocus()
                break
            }
        }
    }
}
