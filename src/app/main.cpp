#include "app/startup.h"

#ifdef Q_OS_WIN
#include "platform/win/libraryloader.h"
#endif

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // Before anything loads a library by name: never from the working directory or PATH.
    korvan::win::restrictDllSearchPath();
#endif
    return Startup::run(argc, argv);
}
