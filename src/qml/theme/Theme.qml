pragma Singleton
import QtQuick
import Korvan

// Every design token of both themes. Screens and widgets read colours, shapes, type and
// motion from here and hold no literal of their own. Colours drawn on a role are named
// "{role}Foreground": a QML property may not start with "on" and a capital (a signal handler).
QtObject {
    id: theme

    // The brand accent becomes the primary colour of both themes.
    property color accent: "#00E676"
    readonly property bool dark: ThemeProvider.dark

    function alpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    readonly property color primary: accent
    readonly property color primaryForeground: dark ? "#12121F" : "#FFFFFF"
    readonly property color secondary: dark ? "#FFC107" : "#FF8F00"
    readonly property color secondaryForeground: dark ? "#12121F" : "#FFFFFF"
    readonly property color error: dark ? "#FF5252" : "#D32F2F"
    readonly property color errorForeground: "#FFFFFF"
    readonly property color surface: dark ? "#1A1A2E" : "#FFFFFF"
    readonly property color surfaceForeground: dark ? "#E8E8EB" : "#1A1A2E"
    readonly property color primaryContainer: dark ? "#0D2818" : alpha(accent, 0.10)
    readonly property color primaryContainerForeground: dark ? "#69F0AE" : "#00C853"
    readonly property color secondaryContainer: dark ? alpha("#FF8F00", 0.15) : alpha("#FFC107", 0.12)
    readonly property color secondaryContainerForeground: dark ? "#FFE082" : "#FF8F00"
    readonly property color tertiary: "#448AFF"
    readonly property color tertiaryForeground: "#FFFFFF"
    readonly property color surfaceVariantForeground: dark ? "#8E8E9E" : "#555568"
    readonly property color outline: dark ? "#3A3A50" : "#8E8E9E"
    readonly property color outlineVariant: dark ? "#2A2A3E" : "#CCCCD0"
    readonly property color shadow: dark ? "#000000" : alpha("#000000", 0.12)
    readonly property color inverseSurface: dark ? "#F5F5F7" : "#1A1A2E"
    readonly property color inverseSurfaceForeground: dark ? "#1A1A2E" : "#E8E8EB"
    readonly property color surfaceTint: dark ? accent : "#00C853"
    readonly property color windowBackground: dark ? "#12121F" : "#F5F5F7"
    readonly property color card: dark ? "#222236" : "#FFFFFF"
    readonly property color textFieldFill: dark ? "#222236" : "#F5F5F7"
    readonly property color snackBarBackground: dark ? "#2A2A3E" : "#1A1A2E"
    readonly property color snackBarText: dark ? "#E8E8EB" : "#FFFFFF"
    readonly property color selectedFill: alpha(accent, 0.12)
    readonly property color switchTrackOn: alpha(accent, 0.30)

    // Shapes
    readonly property int cardRadius: 14
    readonly property int buttonRadius: 12
    readonly property int fieldRadius: 12
    readonly property int snackBarRadius: 12
    readonly property int fabRadius: 16
    readonly property int borderWidth: 1
    readonly property real focusBorderWidth: 1.5

    // Spacing steps
    readonly property int spaceXs: 4
    readonly property int spaceS: 8
    readonly property int spaceM: 12
    readonly property int spaceL: 16
    readonly property int spaceXl: 24
    readonly property int spaceXxl: 32

    // Type: Inter everywhere, sizes in points as the designs give them.
    readonly property string fontFamily: "Inter"
    readonly property real titleSize: 20
    readonly property real titleLetterSpacing: -0.3
    readonly property real bodySize: 14
    readonly property real labelSize: 12
    readonly property real captionSize: 11

    // Motion
    readonly property int themeAnimationMs: 200
    readonly property int pageAnimationMs: 260

    // Wide layout: at least 720 wide with the shorter side at least 600.
    function isWideLayout(w, h) { return w >= 720 && Math.min(w, h) >= 600 }
}
