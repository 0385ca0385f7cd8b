import QtQuick
import Korvan

// Every text of the screens and widgets: the house font at body size in the surface colour,
// aligned to the start of the line, so right-to-left layouts mirror it with the rest.
Text {
    color: Theme.surfaceForeground
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    horizontalAlignment: Text.AlignLeft
}
