# The QML module's files, by path relative to this folder. Included by src/CMakeLists.txt
# rather than added as a subdirectory: qt_target_qml_sources has to run in the directory that
# declares the module, or the Makefile generators find no rule for the module's type file.
set(korvan_qml_files
    Main.qml
    theme/Theme.qml
    screens/AppSettingsScreen.qml
    screens/ConnectScreen.qml
    screens/DnsPickerSheet.qml
    screens/FingerprintSheet.qml
    screens/LanguagePickerSheet.qml
    screens/LicensesPage.qml
    screens/LoadingScreen.qml
    screens/LogScreen.qml
    screens/LoginForm.qml
    screens/LoginScreen.qml
    screens/MainScreen.qml
    screens/NetworkSettingsSection.qml
    screens/PlaceholderPage.qml
    screens/RoutesScreen.qml
    screens/LocationsView.qml
    screens/SetupWizardPage.qml
    screens/ThemePickerSheet.qml
    widgets/AppButton.qml
    widgets/AppDialog.qml
    widgets/AppText.qml
    widgets/AppTextField.qml
    widgets/Badge.qml
    widgets/Banner.qml
    widgets/BannerOverlay.qml
    widgets/BottomSheet.qml
    widgets/Card.qml
    widgets/Chip.qml
    widgets/ChoiceCard.qml
    widgets/ConnectionStatusBar.qml
    widgets/Divider.qml
    widgets/HelpButton.qml
    widgets/HelpSheet.qml
    widgets/HelpfulTitle.qml
    widgets/Icon.qml
    widgets/IconButton.qml
    widgets/KillSwitchWarningBanner.qml
    widgets/NavigationRail.qml
    widgets/NavigationBar.qml
    widgets/Pager.qml
    widgets/PowerButton.qml
    widgets/RadioRow.qml
    widgets/SectionHeader.qml
    widgets/SegmentedButton.qml
    widgets/ServerCard.qml
    widgets/SessionFigures.qml
    widgets/SettingTile.qml
    widgets/SettingsCard.qml
    widgets/SnackBarHost.qml
    widgets/SnackBars.qml
    widgets/Tile.qml
    widgets/AutoCard.qml
    widgets/LocationRow.qml
    widgets/PingButton.qml
    widgets/PingChip.qml
    widgets/radiogroup.js
)
set(korvan_qml_singletons theme/Theme.qml widgets/SnackBars.qml)
set(korvan_qml_paths)
foreach(file IN LISTS korvan_qml_files)
    # The resource path stays "{file}" below the module, as if listed from this folder.
    set_source_files_properties(qml/${file} PROPERTIES QT_RESOURCE_ALIAS ${file})
    if(file IN_LIST korvan_qml_singletons)
        set_source_files_properties(qml/${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    list(APPEND korvan_qml_paths qml/${file})
endforeach()
qt_target_qml_sources(korvan_qml QML_FILES ${korvan_qml_paths})

# Fonts from the system's font packages, embedded so the Windows build carries them too:
# Inter for all text, Noto Sans Arabic for Farsi, the Material icon font for the glyphs.
set(korvan_font_files
    /usr/share/fonts/opentype/inter/Inter-Regular.otf
    /usr/share/fonts/opentype/inter/Inter-Medium.otf
    /usr/share/fonts/opentype/inter/Inter-SemiBold.otf
    /usr/share/fonts/opentype/inter/Inter-Bold.otf
    /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf
    /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
)
foreach(font IN LISTS korvan_font_files)
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "${font} is missing: run scripts/setup")
    endif()
    get_filename_component(font_name ${font} NAME)
    set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS ${font_name})
endforeach()
qt_add_resources(korvan_qml korvan_fonts PREFIX /fonts FILES ${korvan_font_files})
