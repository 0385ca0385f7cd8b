pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// Automatic, light or dark.
BottomSheet {
    id: sheet
    objectName: "themePickerSheet"

    title: qsTrId("theme")

    // A constant model: a language change retranslates the rows rather than rebuilding them.
    Repeater {
        model: [ThemeProvider.System, ThemeProvider.Light, ThemeProvider.Dark]
        delegate: RadioRow {
            required property int modelData
            Layout.fillWidth: true
            label: modelData === ThemeProvider.Light ? qsTrId("themeLight")
                 : modelData === ThemeProvider.Dark ? qsTrId("themeDark") : qsTrId("themeAuto")
            iconName: modelData === ThemeProvider.Light ? "light_mode"
                    : modelData === ThemeProvider.Dark ? "dark_mode" : "brightness_auto"
            selected: ThemeProvider.mode === modelData
            onChosen: {
                ThemeProvider.setMode(modelData)
                sheet.close()
            }
        }
    }
    Item { implicitHeight: Theme.spaceM }
}
