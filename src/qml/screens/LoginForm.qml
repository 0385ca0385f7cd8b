import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// One tab of the login screen: email and password, the invite code on sign-up, the error
// banner and the primary button.
ColumnLayout {
    id: form

    property bool signUp: false
    property string errorText
    property bool busy: false
    property bool revealed: false
    property bool submitted: false
    signal submit(string email, string password, string inviteCode)

    // Checked once the user has tried to submit, then on every keystroke.
    readonly property string emailError: submitted
                                         ? qsTrId(LoginFormat.emailProblemKey(email.text)) : ""
    readonly property string passwordError: submitted
        ? qsTrId(LoginFormat.passwordProblemKey(password.text, signUp)) : ""

    function trySubmit() {
        if (busy)
            return
        submitted = true
        if (emailError.length > 0) {
            email.forceFocus()
            return
        }
        if (passwordError.length > 0) {
            password.forceFocus()
            return
        }
        submit(email.text.trim(), password.text, LoginFormat.inviteCode(invite.text))
    }
    function focusFirst() { email.forceFocus() }

    spacing: Theme.spaceM

    AppTextField {
        id: email
        objectName: form.signUp ? "signUpEmail" : "signInEmail"
        Layout.fillWidth: true
        label: "Email"
        iconName: "alternate_email"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        errorText: form.emailError
        onAccepted: password.forceFocus()
    }
    AppTextField {
        id: password
        objectName: form.signUp ? "signUpPassword" : "signInPassword"
        Layout.fillWidth: true
        label: "Password"
        iconName: "lock"
        echoMode: form.revealed ? TextInput.Normal : TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        errorText: form.passwordError
        onAccepted: form.trySubmit()
        IconButton {
            iconName: form.revealed ? "visibility_off" : "visibility"
            iconColor: Theme.surfaceVariantForeground
            toolTip: form.revealed ? qsTrId("hidePassword") : qsTrId("showPassword")
            onClicked: form.revealed = !form.revealed
        }
    }
    AppTextField {
        id: invite
        objectName: "inviteCode"
        visible: form.signUp
        enabled: !form.busy
        Layout.fillWidth: true
        label: qsTrId("referralCodeLabel") + " · " + qsTrId("referralCodeOptional")
        iconName: "card_giftcard"
        inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
        onAccepted: form.trySubmit()
    }

    Banner {
        Layout.fillWidth: true
        visible: form.errorText.length > 0
        tone: Theme.error
        iconName: "error_outline"
        body: form.errorText
    }

    AppButton {
        objectName: form.signUp ? "signUpButton" : "signInButton"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceXs
        text: form.signUp ? qsTrId("signUpEmailButton") : qsTrId("signIn")
        busy: form.busy
        onClicked: form.trySubmit()
    }
}
