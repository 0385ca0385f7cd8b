import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The automatic choice at the top of the locations view; tinted and checked while in force.
ItemDelegate {
    id: card

    property bool chosen: false
    property bool current: false

    signal chosenByUser()

    padding: Theme.spaceL
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("rtAuto")
    Accessible.description: qsTrId("rtWePickFastest")
    Accessible.checkable: true
    Accessible.checked: chosen
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: chosenByUser()

    background: Rectangle {
        radius: Theme.cardRadius
        color: card.chosen ? Theme.chosenFill
             : card.down ? Theme.alpha(Theme.surfaceForeground, 0.06) : Theme.card
        border.width: card.visualFocus || card.current ? Theme.focusRingWidth
                    : card.chosen ? Theme.chosenBorderWidth : Theme.borderWidth
        border.color: card.visualFocus || card.current ? Theme.focusRing
                    : card.chosen ? Theme.green : Theme.outlineVariant
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM
        Icon { name: "public"; color: Theme.primary }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs
                AppText {
                    text: qsTrId("rtAuto")
                    font.weight: Font.Bold
                    font.pixelSize: Theme.subtitleSize
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTrId("rtRecommended")
                    color: Theme.greenText
                    font.pixelSize: Theme.labelSize
                    elide: Text.ElideRight
                }
            }
            AppText {
                Layout.fillWidth: true
                text: qsTrId("rtWePickFastest")
                color: Theme.surfaceVariantForeground
                font.pixelSize: Theme.compactBodySize
                wrapMode: Text.Wrap
            }
        }
        Icon {
            visible: card.chosen
            name: "check_circle"
            color: Theme.green
        }
    }
}
