pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// "System", then the five languages, each in its own name with its flag. A stored code outside
// the five selects no row.
BottomSheet {
    id: sheet
    objectName: "languagePickerSheet"

    title: qsTrId("language")

    RadioRow {
        Layout.fillWidth: true
        label: qsTrId("languageSystem")
        iconName: "language"
        selected: LocaleProvider.locale.length === 0
        onChosen: {
            LocaleProvider.setLocale("")
            sheet.close()
        }
    }
    Repeater {
        model: ["en", "ru", "zh", "fa", "kk"]
        delegate: RadioRow {
            id: languageRow
            required property string modelData
            Layout.fillWidth: true
            label: LocaleProvider.displayName(modelData)
            selected: LocaleProvider.locale === modelData
            onChosen: {
                LocaleProvider.setLocale(modelData)
                sheet.close()
            }
            LocaleFlag {
                code: languageRow.modelData
                width: Theme.flagWidth
                height: Theme.flagHeight
            }
        }
    }
    Item { implicitHeight: Theme.spaceM }
}
