import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// What the window shows without a session: sign in or sign up with email and password. A
// successful sign-in makes the gate replace this screen.
Item {
    id: screen

    property int tab: 0

    // The language sent with sign-ins: one the service knows, otherwise empty.
    function currentLanguage() {
        const code = Localization.language.toLowerCase()
        return /^(en|ru|zh|fa)$/.test(code) ? code : ""
    }
    function errorText(code) {
        switch (code) {
        case "": return ""
        case "invalid_credentials": return qsTrId("errInvalidCredentials")
        case "device_limit_reached": return qsTrId("errDeviceLimit")
        case "handoff_expired": return qsTrId("errHandoffExpired")
        case "email_taken": return qsTrId("emailAlreadyRegistered")
        case "weak_password": return qsTrId("passwordTooWeak")
        case "server_url_missing": return qsTrId("errServerUnreachable")
        case "network_error": return qsTrId("errNetworkError")
        case "server_error": return qsTrId("errServerError")
        case "unexpected_error": return qsTrId("errUnexpectedError")
        default: return Localization.texts.errLoginFailedGeneric(code)
        }
    }
    function selectTab(index) {
        if (index === tab)
            return
        tab = index
        AccountSession.clearLoginError()
    }
    // Sign-in through a hand-off code, as a scanned "korvan-handoff://" link carries it.
    function signInWithHandoff(scanned) {
        const token = String(scanned).replace("korvan-handoff://", "").trim()
        if (token.length > 0)
            AccountSession.loginWithHandoffAsync(token)
    }

    // The linter takes Qt.callLater for a property.
    // qmllint disable
    Component.onCompleted: Qt.callLater(() => {
        if (!AccountSession.hasServerUrl)
            AccountSession.setServerUrlAsync(BuildInfo.defaultApiBaseUrl)
        signInForm.focusFirst()
    })
    // qmllint enable

    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 2 * Theme.spaceXxl)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.loginMaxWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(Theme.spaceXxl, (parent.height - implicitHeight) / 2)
            spacing: Theme.spaceXl

            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.spaceM
                LogoMark {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 88
                    Layout.preferredHeight: 88
                    color: Theme.primary
                }
                Text {
                    horizontalAlignment: Text.AlignLeft
                    Layout.alignment: Qt.AlignHCenter
                    text: "Korvan"
                    color: Theme.surfaceForeground
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.Bold
                    font.letterSpacing: Theme.titleLetterSpacing
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }

            Card {
                Layout.fillWidth: true
                padding: Theme.spaceXl
                implicitHeight: cardColumn.implicitHeight + 2 * padding

                ColumnLayout {
                    id: cardColumn
                    width: parent.width
                    spacing: Theme.spaceL

                    SegmentedButton {
                        Layout.fillWidth: true
                        labels: [qsTrId("tabSignIn"), qsTrId("tabSignUp")]
                        currentIndex: screen.tab
                        onActivated: index => screen.selectTab(index)
                    }
                    StackLayout {
                        Layout.fillWidth: true
                        currentIndex: screen.tab
                        Layout.preferredHeight: currentIndex === 0 ? signInForm.implicitHeight
                                                                   : signUpForm.implicitHeight
                        LoginForm {
                            id: signInForm
                            signUp: false
                            busy: AccountSession.busy
                            errorText: screen.errorText(AccountSession.loginError)
                            onSubmit: (email, password) =>
                                AccountSession.loginAsync(email, screen.currentLanguage(), password)
                        }
                        LoginForm {
                            id: signUpForm
                            signUp: true
                            busy: AccountSession.busy
                            errorText: screen.errorText(AccountSession.loginError)
                            onSubmit: (email, password, inviteCode) =>
                                AccountSession.registerAccountAsync(email, screen.currentLanguage(),
                                                                     password, inviteCode)
                        }
                    }
                }
            }
        }
    }
}
