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

    // 0 light, 1 dark; every colour below is mixed by it, so a theme switch animates.
    property real darkness: dark ? 1 : 0
    Behavior on darkness {
        NumberAnimation { duration: theme.themeAnimationMs; easing.type: Easing.InOutQuad }
    }

    // Takes colours and colour names alike: a name has no channels until it is converted.
    function alpha(c, a) {
        const k = Qt.color(c)
        return Qt.rgba(k.r, k.g, k.b, k.a * a)
    }
    function mix(light, darkColour) {
        const a = Qt.color(light), b = Qt.color(darkColour), t = darkness
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
                       a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t)
    }

    // Text meets 4.5:1 against what it is drawn on (WCAG AA). Relative luminance and contrast
    // ratio as WCAG 2 defines them.
    readonly property real textContrast: 4.5
    function luminance(c) {
        const k = Qt.color(c)
        const f = x => x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4)
        return 0.2126 * f(k.r) + 0.7152 * f(k.g) + 0.0722 * f(k.b)
    }
    function contrast(a, b) {
        const la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    // `c` at `a` over an opaque backdrop.
    function over(c, a, backdrop) {
        const k = Qt.color(c), b = Qt.color(backdrop)
        return Qt.rgba(b.r + (k.r - b.r) * a, b.g + (k.g - b.g) * a, b.b + (k.b - b.b) * a, 1)
    }
    // Moved toward black or white until it reads on its own light tint over the backdrop,
    // the most a tinted chip, banner or bar asks of it.
    function readableOn(c, backdrop, target) {
        const k = Qt.color(c), t = Qt.color(target)
        const behind = over(c, 0.16, backdrop)
        for (let step = 0; step <= 20; ++step) {
            const m = Qt.rgba(k.r + (t.r - k.r) * step / 20, k.g + (t.g - k.g) * step / 20,
                              k.b + (t.b - k.b) * step / 20, 1)
            if (contrast(m, behind) >= textContrast + 0.1)
                return m
        }
        return t
    }
    // A bright colour used for text: darker in the light theme, lighter in the dark one.
    function readable(c) {
        return mix(readableOn(c, "#F5F5F7", "#000000"), readableOn(c, "#222236", "#FFFFFF"))
    }
    // Text on a fill of this colour: the dark ink or white, whichever reads better.
    function inkOn(fill) {
        return contrast(fill, "#12121F") >= contrast(fill, "#FFFFFF") ? "#12121F" : "#FFFFFF"
    }

    readonly property color primary: accent
    readonly property color primaryForeground: inkOn(primary)
    // The accent as text and as the icons beside it.
    readonly property color primaryText: readable(primary)
    readonly property color secondary: mix("#FF8F00", "#FFC107")
    readonly property color secondaryForeground: inkOn(secondary)
    readonly property color error: mix("#D32F2F", "#FF5252")
    readonly property color errorForeground: inkOn(error)
    readonly property color errorText: readable(error)
    readonly property color errorContainer: alpha(error, 0.12)
    readonly property color surface: mix("#FFFFFF", "#1A1A2E")
    readonly property color surfaceForeground: mix("#1A1A2E", "#E8E8EB")
    readonly property color primaryContainer: mix(alpha(accent, 0.10), "#0D2818")
    readonly property color primaryContainerForeground: mix(readableOn("#00C853", "#F5F5F7", "#000000"), "#69F0AE")
    readonly property color secondaryContainer: mix(alpha("#FFC107", 0.12), alpha("#FF8F00", 0.15))
    readonly property color secondaryContainerForeground: mix(readableOn("#FF8F00", "#F5F5F7", "#000000"), "#FFE082")
    readonly property color tertiary: "#448AFF"
    readonly property color tertiaryForeground: inkOn(tertiary)
    readonly property color surfaceVariantForeground: mix("#555568", "#8E8E9E")
    readonly property color outline: mix("#8E8E9E", "#3A3A50")
    readonly property color outlineVariant: mix("#CCCCD0", "#2A2A3E")
    readonly property color shadow: mix(alpha("#000000", 0.12), "#000000")
    readonly property color inverseSurface: mix("#1A1A2E", "#F5F5F7")
    readonly property color inverseSurfaceForeground: mix("#E8E8EB", "#1A1A2E")
    readonly property color surfaceTint: mix("#00C853", accent)
    readonly property color windowBackground: mix("#F5F5F7", "#12121F")
    readonly property color card: mix("#FFFFFF", "#222236")
    readonly property color textFieldFill: mix("#F5F5F7", "#222236")
    readonly property color snackBarBackground: mix("#1A1A2E", "#2A2A3E")
    readonly property color snackBarText: mix("#FFFFFF", "#E8E8EB")
    readonly property color selectedFill: alpha(accent, 0.12)
    readonly property color switchTrackOn: alpha(accent, 0.30)
    // Behind modal dialogs and sheets.
    readonly property color scrim: alpha("#000000", 0.45)

    // Tunnel state colours (connect screen, status bar): muted, amber, green, amber, error.
    readonly property color amber: "#FFC107"
    readonly property color green: "#00E676"
    readonly property color amberText: readable(amber)
    readonly property color greenText: readable(green)
    function stateColour(state) {
        switch (state) {
        case TunnelState.Connecting: case TunnelState.Disconnecting: return amber
        case TunnelState.Connected: return green
        case TunnelState.Error: return error
        default: return surfaceVariantForeground
        }
    }
    // The state as text (the status line, the status bar's label).
    function stateTextColour(state) {
        switch (state) {
        case TunnelState.Connecting: case TunnelState.Disconnecting: return amberText
        case TunnelState.Connected: return greenText
        case TunnelState.Error: return errorText
        default: return surfaceVariantForeground
        }
    }

    // Shapes
    readonly property int cardRadius: 14
    readonly property int buttonRadius: 12
    readonly property int fieldRadius: 12
    readonly property int snackBarRadius: 12
    readonly property int fabRadius: 16
    readonly property int chipRadius: 20
    readonly property int borderWidth: 1
    readonly property real focusBorderWidth: 1.5
    readonly property int controlHeight: 48
    readonly property int iconButtonSize: 40

    // Keyboard focus: a blue ring (on a primary fill, the surface's foreground) drawn on a
    // widget's own outline, or this far outside a round one. Not the primary colour: that
    // marks what is chosen, and focus must not look like a choice.
    readonly property color focusRing: mix("#2962FF", "#82B1FF")
    readonly property color focusRingOnFill: surfaceForeground
    readonly property int focusRingWidth: 2
    readonly property int focusRingOffset: 6

    // Spacing steps
    readonly property int spaceXs: 4
    readonly property int spaceS: 8
    readonly property int spaceM: 12
    readonly property int spaceL: 16
    readonly property int spaceXl: 24
    readonly property int spaceXxl: 32

    // Type: Inter everywhere (bundled), Material Icons for the glyphs. Sizes in pixels.
    readonly property string fontFamily: interRegular.name || "Inter"
    readonly property string iconFamily: iconFont.name || "Material Icons"
    readonly property string monoFamily: "monospace"
    readonly property real headlineSize: 26
    readonly property real titleSize: 20
    readonly property real titleLetterSpacing: -0.3
    readonly property real subtitleSize: 16
    readonly property real bodySize: 14
    readonly property real compactBodySize: 13
    readonly property real labelSize: 12
    readonly property real captionSize: 11
    readonly property int iconSize: 22
    readonly property int smallIconSize: 16
    // Decorative icons of empty pages, faint.
    readonly property int placeholderIconSize: 64
    readonly property real placeholderIconOpacity: 0.35
    // The logo mark: the rail, the connect screen's narrow header, the login screen.
    readonly property int logoMarkSmall: 28
    readonly property int logoMarkMedium: 34
    readonly property int logoMarkLarge: 88

    // The bundled fonts register with the application when the theme is first used.
    readonly property FontLoader interRegular: FontLoader { source: "qrc:/fonts/Inter-Regular.otf" }
    readonly property FontLoader interMedium: FontLoader { source: "qrc:/fonts/Inter-Medium.otf" }
    readonly property FontLoader interSemiBold: FontLoader { source: "qrc:/fonts/Inter-SemiBold.otf" }
    readonly property FontLoader interBold: FontLoader { source: "qrc:/fonts/Inter-Bold.otf" }
    readonly property FontLoader arabic: FontLoader { source: "qrc:/fonts/NotoSansArabic-Regular.ttf" }
    readonly property FontLoader arabicBold: FontLoader { source: "qrc:/fonts/NotoSansArabic-Bold.ttf" }
    readonly property FontLoader iconFont: FontLoader { source: "qrc:/fonts/MaterialIcons-Regular.ttf" }

    // Motion
    readonly property int themeAnimationMs: 200
    readonly property int pageAnimationMs: 260
    readonly property int shortAnimationMs: 150

    // Content widths
    readonly property int maxContentWidth: 860
    readonly property int railWidth: 212
    readonly property int loginMaxWidth: 400
    readonly property int serverCardMaxWidth: 360
    readonly property int chipMaxWidth: 340
    readonly property int errorLineMaxWidth: 480
    readonly property int windowMinimumWidth: 360
    readonly property int windowMinimumHeight: 560

    // Settings, help, the log viewer and the setup assistant.
    readonly property real flagWidth: 28
    readonly property real flagHeight: 19.6
    readonly property int helpButtonSize: 26
    readonly property int helpIconSize: 18
    readonly property real logFontPointSize: 11
    readonly property int appliesOnConnectMs: 2000
    readonly property int logsNoticeMs: 1000
    readonly property int settingsRestoredMs: 6000
    readonly property int wizardMaxWidth: 640
    readonly property int wizardProgressHeight: 3
    readonly property int wizardPageMs: 220
    readonly property real choiceBorderWidth: 1
    readonly property real choiceSelectedBorderWidth: 1.6
    readonly property int doneIconSize: 72
    readonly property color textSelection: alpha(primary, 0.35)

    // The locations view: quality colours of score dots and ping chips, the list's flags.
    readonly property color scoreGood: "#00E676"
    readonly property color scoreFair: "#FFC107"
    readonly property color scorePoor: "#FF5252"
    // By LocationsModel.Level: muted, good, fair, poor.
    function levelColour(level) {
        return level === 1 ? scoreGood : level === 2 ? scoreFair : level === 3 ? scorePoor
             : surfaceVariantForeground
    }
    function levelTextColour(level) {
        return level === 1 || level === 2 || level === 3 ? readable(levelColour(level))
             : surfaceVariantForeground
    }
    readonly property int listFlagWidth: 26
    readonly property int listFlagHeight: 18
    readonly property int scoreDotSize: 8
    readonly property int pingChipRadius: 7
    readonly property real chosenBorderWidth: 1.5
    readonly property color chosenFill: alpha(green, 0.10)
    readonly property int serverRowIndent: 34

    // Wide layout: at least 720 wide with the shorter side at least 600.
    function isWideLayout(w, h) { return w >= 720 && Math.min(w, h) >= 600 }
}
