import QtQuick
import QtQuick.Layouts
import Korvan

// The stack of notices at the top of the connect screen; each banner decides on its own
// whether it has something to show.
ColumnLayout {
    Layout.fillHeight: false
    spacing: Theme.spaceS
}
