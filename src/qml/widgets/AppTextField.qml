import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// A filled text field (radius 12) with a floating label, a leading icon, an optional trailing
// control and an error line below.
ColumnLayout {
    id: field

    property alias text: input.text
    property alias input: input
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property string label
    property string iconName
    property string errorText
    default property alias trailing: trailingSlot.data

    signal accepted()

    spacing: Theme.spaceXs

    function forceFocus() { input.forceActiveFocus() }

    TextField {
        id: input
        Layout.fillWidth: true
        implicitHeight: 56
        // Paddings are not mirrored by the layout direction; the icon and trailing slot are.
        readonly property real leadingPadding: field.iconName.length > 0 ? 48 : Theme.spaceL
        readonly property real trailingPadding: trailingSlot.children.length > 0 ? 48 : Theme.spaceL
        leftPadding: LayoutMirroring.enabled ? trailingPadding : leadingPadding
        rightPadding: LayoutMirroring.enabled ? leadingPadding : trailingPadding
        topPadding: 22
        bottomPadding: 8
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.surfaceForeground
        selectionColor: Theme.alpha(Theme.primary, 0.35)
        selectedTextColor: Theme.surfaceForeground
        placeholderText: ""
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize + 1
        Accessible.name: field.label
        Accessible.description: field.errorText
        // Qt 6.4 hides the name of a field whose attached state says "password", which it sets
        // once a screen reader attaches. Readers still learn the field is protected: that state
        // follows from the echo mode.
        Accessible.onPasswordEditChanged: if (Accessible.passwordEdit) Accessible.passwordEdit = false
        onAccepted: field.accepted()

        background: Rectangle {
            radius: Theme.fieldRadius
            color: Theme.textFieldFill
            border.width: input.activeFocus ? Theme.focusBorderWidth : Theme.borderWidth
            border.color: field.errorText.length > 0 ? Theme.error
                        : input.activeFocus ? Theme.focusRing
                        : input.enabled ? Theme.outlineVariant : Theme.outline
            Behavior on border.color { ColorAnimation { duration: Theme.shortAnimationMs } }
        }

        Icon {
            visible: field.iconName.length > 0
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceM + 2
            anchors.verticalCenter: parent.verticalCenter
            name: field.iconName
            size: 20
            color: input.activeFocus ? Theme.primaryText : Theme.surfaceVariantForeground
        }
        AppText {
            id: floating
            readonly property bool raised: input.activeFocus || input.text.length > 0
            anchors.left: parent.left
            anchors.leftMargin: input.leadingPadding
            y: raised ? 8 : (input.height - height) / 2
            text: field.label
            color: field.errorText.length > 0 ? Theme.errorText
                 : input.activeFocus ? Theme.primaryText : Theme.surfaceVariantForeground
            font.pixelSize: raised ? Theme.captionSize : Theme.bodySize + 1
            Behavior on y { NumberAnimation { duration: Theme.shortAnimationMs } }
            Behavior on font.pixelSize { NumberAnimation { duration: Theme.shortAnimationMs } }
        }
        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceXs
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    AppText {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        visible: field.errorText.length > 0
        text: field.errorText
        color: Theme.errorText
        font.pixelSize: Theme.labelSize
        wrapMode: Text.Wrap
    }
}
