pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The setup assistant over the whole window: five questions, then a summary. Nothing is
// applied before Done; × leaves at once.
Popup {
    id: page
    objectName: "setupWizardPage"

    readonly property int current: SetupWizard.page
    readonly property bool done: current === SetupWizard.donePage
    readonly property var questions: [
        { title: qsTrId("wizardRegionTitle"), body: qsTrId("wizardRegionBody"), icon: "shield",
          options: [{ value: true, label: qsTrId("wizardRegionRestrictive"), hint: qsTrId("wizardRegionRestrictiveHint") },
                    { value: false, label: qsTrId("wizardRegionStandard"), hint: qsTrId("wizardRegionStandardHint") }] },
        { title: qsTrId("wizardWifiTitle"), body: qsTrId("wizardWifiBody"), icon: "wifi",
          options: [{ value: true, label: qsTrId("wizardWifiYes"), hint: "" },
                    { value: false, label: qsTrId("wizardWifiNo"), hint: "" }] },
        { title: qsTrId("wizardAutostartTitle"), body: qsTrId("wizardAutostartBody"), icon: "rocket_launch",
          options: [{ value: true, label: qsTrId("wizardAutostartYes"), hint: "" },
                    { value: false, label: qsTrId("wizardAutostartNo"), hint: "" }] },
        { title: qsTrId("wizardDnsTitle"), body: qsTrId("wizardDnsBody"), icon: "dns",
          options: [{ value: "1.1.1.1:53", label: qsTrId("wizardDnsCloudflare"), hint: "" },
                    { value: "9.9.9.9:53", label: qsTrId("wizardDnsQuad9"), hint: "" },
                    { value: "94.140.14.14:53", label: qsTrId("wizardDnsAdguard"), hint: "" },
                    { value: "8.8.8.8:53", label: qsTrId("wizardDnsGoogle"), hint: "" }] },
        { title: qsTrId("wizardAutoConnectTitle"), body: qsTrId("wizardAutoConnectBody"), icon: "power_settings_new",
          options: [{ value: true, label: qsTrId("wizardAutoConnectYes"), hint: "" },
                    { value: false, label: qsTrId("wizardAutoConnectNo"), hint: "" }] }
    ]

    function answer(index) {
        switch (index) {
        case 0: return SetupWizard.restrictiveRegion
        case 1: return SetupWizard.publicWifi
        case 2: return SetupWizard.autostart
        case 3: return SetupWizard.dnsUpstream
        default: return SetupWizard.autoConnect
        }
    }
    function choose(index, value) {
        switch (index) {
        case 0: SetupWizard.setRestrictiveRegion(value); break
        case 1: SetupWizard.setPublicWifi(value); break
        case 2: SetupWizard.setAutostart(value); break
        case 3: SetupWizard.setDnsUpstream(value); break
        default: SetupWizard.setAutoConnect(value)
        }
    }
    // The chosen option's label, or the raw value of an upstream none of the presets has.
    function answerLabel(index) {
        const value = answer(index)
        const options = questions[index].options
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return options[i].label
        }
        return String(value)
    }
    // Done was pressed: the page is on its way out, and a second press (a double click) must not
    // run the answers again once the first run has ended.
    property bool closing: false

    function leave() {
        if (!SetupWizard.finishing && !closing)
            close()
    }
    function finish() {
        if (SetupWizard.finishing || closing)
            return
        closing = true
        SetupWizard.finishAsync().then(result => {
            page.close()
            if (!result.ok)
                SnackBars.show(result.error, 0)
        })
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.NoAutoClose
    onAboutToShow: {
        closing = false
        SetupWizard.reset()
    }
    // The keyboard starts on each page's chosen or first card, or on Done: a button that the
    // page has just hidden (Back, Skip, or Done from the last run) keeps no focus to take Enter.
    onOpened: focusPage()
    // After the cards of the new page exist. The linter takes Qt.callLater for a property.
    // qmllint disable
    onCurrentChanged: Qt.callLater(focusPage)
    // qmllint enable
    function focusPage() {
        if (!opened)
            return
        if (done) {
            finishButton.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        let target = cards.itemAt(0)
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i) as ChoiceCard
            if (card && card.selected)
                target = card
        }
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
    }
    background: Rectangle { color: Theme.windowBackground }

    contentItem: FocusScope {
        focus: true
        Keys.onEscapePressed: page.leave()
        Keys.onReturnPressed: if (!page.done && SetupWizard.canGoNext) SetupWizard.next()
        Keys.onEnterPressed: if (!page.done && SetupWizard.canGoNext) SetupWizard.next()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.spaceS
                spacing: Theme.spaceS
                IconButton {
                    objectName: "wizardClose"
                    iconName: "close"
                    toolTip: qsTrId("close")
                    enabled: !SetupWizard.finishing && !page.closing
                    onClicked: page.leave()
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTrId("setupAssistantCardTitle")
                    font.pixelSize: Theme.titleSize
                    font.weight: Font.Bold
                    font.letterSpacing: Theme.titleLetterSpacing
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.wizardProgressHeight
                color: Theme.outlineVariant
                Rectangle {
                    objectName: "wizardProgress"
                    // From the start of the reading direction: the right edge in Farsi.
                    anchors.left: parent.left
                    width: parent.width * (page.current + 1) / (SetupWizard.donePage + 1)
                    height: parent.height
                    color: Theme.primary
                    Behavior on width { NumberAnimation { duration: Theme.wizardPageMs; easing.type: Easing.OutCubic } }
                }
            }

            Flickable {
                id: flick
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: body.implicitHeight + 2 * Theme.spaceXl
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: body
                    width: Math.min(flick.width - 2 * Theme.spaceXl, Theme.wizardMaxWidth)
                    x: (flick.width - width) / 2
                    y: Theme.spaceXl
                    spacing: Theme.spaceM
                    opacity: 1
                    // Each page arrives with a short fade.
                    Connections {
                        target: SetupWizard
                        function onPageChanged() { arrive.restart() }
                    }
                    NumberAnimation {
                        id: arrive
                        target: body
                        property: "opacity"
                        from: 0.4
                        to: 1
                        duration: Theme.wizardPageMs
                        easing.type: Easing.OutCubic
                    }

                    AppText {
                        visible: !page.done
                        text: qsTrId("wizardStep").arg(page.current + 1).arg(SetupWizard.questionPages)
                        color: Theme.surfaceVariantForeground
                        font.pixelSize: Theme.labelSize
                    }
                    Icon {
                        visible: page.done
                        Layout.alignment: Qt.AlignHCenter
                        name: "check_circle"
                        size: Theme.doneIconSize
                        color: Theme.primary
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: page.done ? qsTrId("wizardDoneTitle") : page.questions[page.current].title
                        horizontalAlignment: page.done ? Text.AlignHCenter : Text.AlignLeft
                        font.pixelSize: Theme.headlineSize
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    AppText {
                        Layout.fillWidth: true
                        // Nothing is applied before Done; with nothing answered there is
                        // nothing to sum up either.
                        text: !page.done ? page.questions[page.current].body
                              : SetupWizard.anyAnswer ? qsTrId("wizardDoneApply") : qsTrId("wizardDoneNothing")
                        horizontalAlignment: page.done ? Text.AlignHCenter : Text.AlignLeft
                        color: Theme.surfaceVariantForeground
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        id: cards
                        model: page.done ? 0 : page.questions[page.current].options.length
                        delegate: ChoiceCard {
                            id: card
                            required property int index
                            // Undefined for a moment while the page changes under the rows, and
                            // on the way to the done page, which has no question.
                            readonly property var option: page.current < page.questions.length
                                                          ? page.questions[page.current].options[card.index]
                                                          : undefined
                            Layout.fillWidth: true
                            label: card.option ? card.option.label : ""
                            hint: card.option ? card.option.hint : ""
                            selected: !!card.option && page.answer(page.current) === card.option.value
                            onChosen: page.choose(page.current, card.option.value)
                        }
                    }

                    // The summary: one row per answered question.
                    Rectangle {
                        objectName: "wizardSummary"
                        visible: page.done && SetupWizard.anyAnswer
                        Layout.fillWidth: true
                        implicitHeight: summary.implicitHeight + 2 * Theme.spaceM
                        radius: Theme.cardRadius
                        color: "transparent"
                        border.width: Theme.borderWidth
                        border.color: Theme.outlineVariant
                        ColumnLayout {
                            id: summary
                            x: Theme.spaceM
                            y: Theme.spaceM
                            width: parent.width - 2 * Theme.spaceM
                            spacing: Theme.spaceS
                            Repeater {
                                model: page.done ? page.questions.length : 0
                                delegate: RowLayout {
                                    id: summaryRow
                                    required property int index
                                    visible: page.answer(summaryRow.index) !== undefined
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceM
                                    Icon {
                                        name: page.questions[summaryRow.index].icon
                                        color: Theme.surfaceVariantForeground
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        AppText {
                                            Layout.fillWidth: true
                                            text: page.questions[summaryRow.index].title
                                            font.pixelSize: Theme.labelSize
                                            wrapMode: Text.Wrap
                                        }
                                        AppText {
                                            Layout.fillWidth: true
                                            text: page.answerLabel(summaryRow.index)
                                            color: Theme.primaryText
                                            font.weight: Font.Bold
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }
                            }
                        }
                    }
                    AppButton {
                        id: finishButton
                        objectName: "wizardFinish"
                        visible: page.done
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceM
                        text: qsTrId("wizardFinish")
                        busy: SetupWizard.finishing
                        enabled: !page.closing
                        onClicked: page.finish()
                    }
                }
            }

            RowLayout {
                visible: !page.done
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.wizardMaxWidth
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Theme.spaceL
                spacing: Theme.spaceS
                AppButton {
                    objectName: "wizardBack"
                    visible: page.current > 0
                    kind: AppButton.TextOnly
                    text: qsTrId("wizardBack")
                    onClicked: SetupWizard.back()
                }
                Item { Layout.fillWidth: true }
                AppButton {
                    objectName: "wizardSkip"
                    kind: AppButton.TextOnly
                    text: qsTrId("wizardSkip")
                    onClicked: SetupWizard.skip()
                }
                AppButton {
                    objectName: "wizardNext"
                    text: qsTrId("wizardNext")
                    enabled: SetupWizard.canGoNext
                    onClicked: SetupWizard.next()
                }
            }
        }
    }
}
