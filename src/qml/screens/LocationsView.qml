import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// Where the tunnel exits: automatic, a country, or (on a plan that allows it) one server.
// Everything shown here lives with the view: leaving it drops the measurements, the open
// countries and the search.
Item {
    id: view
    objectName: "locationsView"

    readonly property LocationsBrowser browser: KorvanApp.newLocationsBrowser(view, Localization)

    Connections {
        target: view.browser
        function onAppliesOnConnect(label: string) {
            SnackBars.show(qsTrId("rtAppliesOnConnect").arg(label), Theme.appliesOnConnectMs)
        }
    }
    // Up and Down skip the favourites heading.
    function step(delta) {
        let i = list.currentIndex + delta
        if (i < 0 || i >= list.count)
            return
        list.currentIndex = i
        const row = list.currentItem as LocationRow
        if (row && row.isHeading && i + delta >= 0 && i + delta < list.count)
            list.currentIndex = i + delta
    }
    function expandCurrent(open) {
        const row = list.currentItem as LocationRow
        if (row && !row.isServer && !row.isHeading && row.expandable && row.expanded !== open)
            view.browser.model.setExpanded(row.code, open)
    }

    Shortcut {
        sequence: "Ctrl+F"
        onActivated: search.forceFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spaceS

        AppTextField {
            id: search
            objectName: "locationSearch"
            Layout.fillWidth: true
            label: qsTrId("rtSearchHint")
            iconName: "search"
            onTextChanged: view.browser.model.query = text
            Keys.onEscapePressed: search.text = ""
            Keys.onDownPressed: list.forceActiveFocus()
        }

        // The scroll bar beside the list, at its end in the reading direction: over the rows
        // it would cover their arrows.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.spaceXs

            ListView {
                id: list
                objectName: "locationsList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                model: view.browser.model
                ScrollBar.vertical: listBar
                Accessible.role: Accessible.List
                Accessible.name: qsTrId("rtTabLocations")

                Keys.onUpPressed: view.step(-1)
                Keys.onDownPressed: view.step(1)
                Keys.onReturnPressed: if (list.currentItem) (list.currentItem as LocationRow).clicked()
                Keys.onEnterPressed: if (list.currentItem) (list.currentItem as LocationRow).clicked()
                Keys.onRightPressed: view.expandCurrent(!Localization.rightToLeft)
                Keys.onLeftPressed: view.expandCurrent(Localization.rightToLeft)

                // The list builds its header and rows in contexts of its own (bound components
                // cannot be its header in this Qt), so the linter cannot follow the ids they reach.
                // qmllint disable
                header: ColumnLayout {
                    width: list.width
                    spacing: Theme.spaceM

                    AutoCard {
                        objectName: "autoCard"
                        Layout.fillWidth: true
                        chosen: view.browser.autoChosen
                        onChosenByUser: view.browser.choose({}, qsTrId("rtAuto"))
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: view.browser.manualChoice ? qsTrId("rtPickHint") : qsTrId("rtPickHintPro")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        color: Theme.surfaceVariantForeground
                        font.pixelSize: Theme.compactBodySize
                        wrapMode: Text.Wrap
                    }
                    PingButton {
                        objectName: "pingButton"
                        Layout.fillWidth: true
                        running: view.browser.pinging
                        // In content coordinates, as the list's own position.
                        spinning: parent.y + y + height > list.contentY
                                  && parent.y + y < list.contentY + list.height
                        onClicked: view.browser.refreshPings()
                    }
                    BusyIndicator {
                        visible: view.browser.status === LocationsBrowser.Loading
                        running: visible
                        Layout.alignment: Qt.AlignHCenter
                        Accessible.ignored: true
                    }
                    AppText {
                        visible: view.browser.status === LocationsBrowser.Failed
                        Layout.fillWidth: true
                        text: qsTrId("rtLoadLocationsFailed")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    AppButton {
                        visible: view.browser.status === LocationsBrowser.Failed
                        Layout.alignment: Qt.AlignHCenter
                        kind: AppButton.Outlined
                        text: qsTrId("retry")
                        onClicked: view.browser.load(true)
                    }
                    AppText {
                        visible: view.browser.status === LocationsBrowser.Empty
                                 || (view.browser.status === LocationsBrowser.Ready
                                     && view.browser.model.noMatches)
                        Layout.fillWidth: true
                        text: view.browser.status === LocationsBrowser.Empty
                              ? qsTrId("rtNoLocations") : qsTrId("rtNoMatches")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        color: Theme.surfaceVariantForeground
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Item { Layout.preferredHeight: Theme.spaceXs }
                }

                // The header's states change its height; a list at its top stays at its top.
                Connections {
                    target: list.headerItem
                    function onHeightChanged() {
                        if (!list.moving && list.contentY <= list.originY + list.headerItem.height)
                            list.positionViewAtBeginning()
                    }
                }

                delegate: LocationRow {
                    current: ListView.isCurrentItem && list.activeFocus
                    onChosenByUser: (selection, label) => {
                        list.currentIndex = index
                        view.browser.choose(selection, label)
                    }
                    onExpandToggled: code => view.browser.model.toggleExpanded(code)
                    onFavoriteToggled: (key, on) => view.browser.setFavorite(key, on)
                }
                // qmllint enable
            }
            ScrollBar {
                id: listBar
                Layout.fillHeight: true
                orientation: Qt.Vertical
            }
        }
    }
}
