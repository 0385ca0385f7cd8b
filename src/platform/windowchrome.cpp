#include "windowchrome.h"

#include <QWindow>

#ifdef Q_OS_WIN
#include "platform/win/titlebar.h"
#endif

namespace WindowChrome {

bool setDarkTitleBar(QWindow *window, bool dark)
{
    if (!window)
        return false;
#ifdef Q_OS_WIN
    // winId() creates the native window when it does not exist yet.
    return korvan::win::setDarkTitleBar(reinterpret_cast<void *>(window->winId()), dark) == 0;
#else
    Q_UNUSED(dark);
    return false;
#endif
}

} // namespace WindowChrome
