import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// What the window shows without a session: sign in or sign up with email and password. A
// successful sign-in makes the gate replace this screen.
Item {
    id: screen

    property int tab: 0

    readonly property string language: LoginFormat.signInLanguage(Localization.language)
    // Reading texts makes the message follow a change of language.
    readonly property string errorText: Localization.texts
                                        ? LoginFormat.errorText(AccountSession.loginError) : ""

    function selectTab(index) {
        if (index === tab)
            return
        tab = index
        AccountSession.clearLoginError()
    }
    // Sign-in through a hand-off code, as a scanned "korvan-handoff://" link carries it.
    function signInWithHandoff(scanned) {
        const token = LoginFormat.handoffToken(String(scanned))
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
                    Layout.preferredWidth: Theme.logoMarkLarge
                    Layout.preferredHeight: Theme.logoMarkLarge
                    color: Theme.primary
                }
                AppText {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Korvan"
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
                            errorText: screen.errorText
                            onSubmit: (email, password) =>
                                AccountSession.loginAsync(email, screen.language, password)
                        }
                        LoginForm {
                            id: signUpForm
                            signUp: true
                            busy: AccountSession.busy
                            errorText: screen.errorText
                            onSubmit: (email, password, inviteCode) =>
                                AccountSession.registerAccountAsync(email, screen.language,
                                                                     password, inviteCode)
                        }
                    }
                }
            }
        }
    }
}
