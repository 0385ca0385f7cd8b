pragma Singleton
import QtQml

// The one way any screen shows a snack bar: SnackBars.show(text, ms) queues it on the window's
// SnackBarHost, for ms or (0) the host's own duration.
QtObject {
    signal requested(string text, int ms)

    function show(text: string, ms: int) {
        requested(text, ms)
    }
}
