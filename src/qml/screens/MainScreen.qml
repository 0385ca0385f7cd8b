import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// What a signed-in, unlocked user sees: four tabs, a rail beside the content on wide windows,
// swipeable pages over a bottom bar on narrow ones, and the connection status bar over the
// tabs other than the connect screen.
Item {
    id: screen
    objectName: "mainScreen"

    property int currentIndex: 0
    // The Routes tab's sub-view; 0 is its locations view.
    property int routesView: 0
    // Unread support replies; the support holder provides the count once it exists.
    property int unreadCount: 0
    readonly property bool wide: Theme.isWideLayout(width, height)

    readonly property var destinations: [
        { label: qsTrId("tabServers"), icon: "dns", selectedIcon: "dns", badge: 0 },
        { label: qsTrId("mnRoutes"), icon: "alt_route", selectedIcon: "alt_route", badge: 0 },
        { label: qsTrId("tabAccount"), icon: "person_outline", selectedIcon: "person",
          badge: unreadCount },
        { label: qsTrId("tabSettings"), icon: "settings", selectedIcon: "settings", badge: 0 }
    ]

    function selectTab(index) {
        if (index === currentIndex && !pager.moving)
            return
        currentIndex = index
        if (!wide)
            pager.animateTo(index)
        else {
            pager.jumpTo(index)
            arriveTab(index)
        }
    }
    function arriveTab(index) {
        // Arriving at Account refreshes the unread count (support holder, when it exists).
        if (index === 2)
            refreshUnread()
    }
    function refreshUnread() {}
    function goToRoutes() {
        routesView = 0
        selectTab(1)
    }
    function pushControllerTexts() {
        TunnelController.setVpnNotificationTexts({
            "text_connecting": qsTrId("connecting"),
            "text_connected": qsTrId("connected"),
            "text_killswitch_off": qsTrId("killSwitchNotificationOff"),
            "text_killswitch_on": qsTrId("killSwitchNotificationOn"),
            "text_disconnect": qsTrId("disconnect")
        })
        TunnelController.setBiometricConnectReason(qsTrId("biometricConnectReason"))
    }
    Component.onCompleted: pushControllerTexts()
    Connections {
        target: Localization
        function onLanguageChanged() { screen.pushControllerTexts() }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        NavigationRail {
            visible: screen.wide
            Layout.fillHeight: true
            destinations: screen.destinations
            currentIndex: screen.currentIndex
            onSelected: index => screen.selectTab(index)
        }
        Rectangle {
            visible: screen.wide
            Layout.fillHeight: true
            implicitWidth: Theme.borderWidth
            color: Theme.outlineVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                // Before the page in the item tree, so Tab reaches the bar first, as it is
                // seen first; drawn above the page.
                ConnectionStatusBar {
                    id: statusBar
                    z: 1
                    anchors.top: parent.top
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: screen.wide ? Math.min(parent.width, Theme.maxContentWidth) : parent.width
                    shown: screen.currentIndex !== 0
                    onTapped: screen.selectTab(0)
                }

                // The bar pushes the page down rather than covering its title.
                Pager {
                    id: pager
                    anchors.fill: parent
                    anchors.topMargin: statusBar.height
                    count: 4
                    interactive: !screen.wide
                    maxPageWidth: screen.wide ? Theme.maxContentWidth : -1
                    onArrived: index => {
                        screen.currentIndex = index
                        screen.arriveTab(index)
                    }
                    // The pager builds these pages in its own context, so they cannot be bound
                    // components; the linter cannot follow the ids they reach.
                    // qmllint disable
                    pages: [
                        Component {
                            ConnectScreen {
                                wide: screen.wide
                                onChooseLocation: screen.goToRoutes()
                                // The account tab holds the invite entries.
                                onInvite: screen.selectTab(2)
                            }
                        },
                        Component {
                            RoutesScreen {
                                wide: screen.wide
                                shown: screen.currentIndex === 1
                                segment: screen.routesView
                                onSegmentChosen: index => screen.routesView = index
                            }
                        },
                        Component {
                            PlaceholderPage {
                                title: qsTrId("tabAccount")
                                iconName: "person"
                                showSignOut: true
                            }
                        },
                        Component { AppSettingsScreen {} }
                    ]
                    // qmllint enable
                }
            }

            NavigationBar {
                visible: !screen.wide
                Layout.fillWidth: true
                destinations: screen.destinations
                currentIndex: screen.currentIndex
                onSelected: index => screen.selectTab(index)
            }
        }
    }
}
