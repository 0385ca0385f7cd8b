# The Qt-free Windows facilities, shared by the client's Windows build and the cross-compiled
# tests (tests/win). Paths are relative to this folder.
set(KORVAN_WIN_SOURCES
    autostart.cpp autostart.h
    boottime.cpp boottime.h
    deviceinfo.cpp deviceinfo.h
    executable.cpp executable.h
    shellfolders.cpp shellfolders.h
    libraryloader.cpp libraryloader.h
    powerevents.cpp powerevents.h
    registry.cpp registry.h
    registrystore.cpp registrystore.h
    systemtheme.cpp systemtheme.h
    titlebar.cpp titlebar.h
    wintext.cpp wintext.h
)
set(KORVAN_WIN_LIBS advapi32 shell32 ole32 dwmapi wtsapi32)
set(KORVAN_WIN_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
