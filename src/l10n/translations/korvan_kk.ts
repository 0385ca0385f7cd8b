<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
    </message>
    <message id="settingsRestoredNotice">
        <source>Your settings file was damaged. Korvan restored your last saved settings.</source>
        <extracomment>Snack bar shown once at start when the settings file could not be read and the copy saved beside it was used instead.</extracomment>
        <translation>Баптаулар файлы зақымдалған еді. Korvan соңғы сақталған баптауларыңызды қалпына келтірді.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Korvan VPN</source>
        <translation>Korvan VPN арқылы қосылу үшін жеке басыңызды растаңыз</translation>
    </message>
    <message id="killSwitchNotificationOff">
        <source>Protection: traffic blocked outside the tunnel</source>
        <translation>Қорғаныс: туннельден тыс трафик бұғатталған</translation>
    </message>
    <message id="killSwitchNotificationOn">
        <source>Connected · kill switch on</source>
        <translation>Қосылды · авариялық ажыратқыш қосулы</translation>
    </message>
    <message id="mnRoutes">
        <source>Routes</source>
        <translation>Маршруттар</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Серверлер</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>Баптаулар</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>Журналдар</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>Журналдар тазартылды</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>Журналдар алмасу буферіне көшірілді</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>Туннель журналының файлын қарау</translation>
    </message>
    <message id="shareConfig">
        <source>Share config</source>
        <translation>Конфигурациямен бөлісу</translation>
    </message>
    <message id="adaptive">
        <source>adaptive</source>
        <translation>бейімделгіш</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Select Retry to try again.</source>
        <translation>Биометриялық растаудан бас тартылды. Әрекетті қайталау үшін «Қайталау» түймесін басыңыз.</translation>
    </message>
    <message id="cnChange">
        <source>change ›</source>
        <translation>өзгерту ›</translation>
    </message>
    <message id="cnChooseLocation">
        <source>Choose location</source>
        <translation>Локацияны таңдау</translation>
    </message>
    <message id="cnCity">
        <source>City</source>
        <translation>Қала</translation>
    </message>
    <message id="cnConnect">
        <source>Connect</source>
        <extracomment>Accessible name of the connect screen's power button while pressing it starts the tunnel: an action.</extracomment>
        <translation>Қосылу</translation>
    </message>
    <message id="cnError">
        <source>Could not connect</source>
        <extracomment>Connect screen and status bar: the line above the tunnel core's own (English) failure text, which follows as its detail.</extracomment>
        <translation>Қосылу мүмкін болмады</translation>
    </message>
    <message id="cnListenPortTaken">
        <source>Port %1 on this computer is already used by another program. Close that program, then connect again.</source>
        <extracomment>Connect screen and status bar, in place of cnError when the start failed because another program on this computer holds the local port the tunnel listens on (%1, a number).</extracomment>
        <translation>Осы компьютердегі %1 портын басқа бағдарлама пайдаланып тұр. Сол бағдарламаны жабыңыз да, қайта қосылыңыз.</translation>
    </message>
    <message id="cnExit">
        <source>Exit</source>
        <extracomment>Label of the connect screen's server-card row that shows the exit server, the server the traffic leaves through: its country code and host ("DE · de1.example.net"). Not the action of quitting.</extracomment>
        <translation>Шығу нүктесі</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>жүргізілмейді</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <extracomment>Value of the connect screen's "Server logs" row (cnServerLogs) when the server keeps a log of the traffic, shown in the error colour; the opposite of cnLogsOff "no logs".</extracomment>
        <translation>жүргізіледі</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>Пинг</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
        <extracomment>Accessible name of the round power button on the connect screen, which connects or disconnects the tunnel: an action, not the power supply.</extracomment>
        <translation>Қосу/ажырату</translation>
    </message>
    <message id="cnProtocol">
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message id="cnServerLogs">
        <source>Server logs</source>
        <translation>Сервер журналдары</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Қосылды</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Қосылуда…</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Ажырату</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>Ажыратылуда…</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>Трафик бұғатталды. Туннель өшірулі, авариялық ажыратқыш белсенді.</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>Авариялық ажыратқышты өшіру</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>Туннель ажыратулы тұрғанда авариялық ажыратқыш қолданбаларыңыздың трафигін ашық интернетке шығармайды. Желіге қайта шығу үшін серверге қосылыңыз немесе авариялық ажыратқышты уақытша өшіріңіз.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>Авариялық ажыратқыш қосулы</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>Уақытша өшіру</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>Авариялық ажыратқышты өшірсеңіз, қолданбалар трафикті туннельден тыс жібере алады. Оны кез келген уақытта «Баптаулар» бөлімінде қайта қосуға болады.</translation>
    </message>
    <message id="killSwitchUnarmedBody">
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Make sure the Korvan service is installed and reconnect.</source>
        <translation>Сіз авариялық ажыратқышты қостыңыз, бірақ жүйе оны іске қосудан бас тартты, сондықтан трафик бұғатталмай тұр. Korvan қызметі орнатылғанына көз жеткізіп, қайта қосылыңыз.</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>Авариялық ажыратқыш белсенді ЕМЕС</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is blocked. Allow Korvan in Windows Security → Firewall &amp; network protection.</source>
        <translation>Желіге кіру бұғатталған. «Windows қауіпсіздігі → Брандмауэр және желіні қорғау» бөлімінде Korvan қолданбасына рұқсат беріңіз.</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>Қосылмаған</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>QR кодын сканерлеу</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Korvan config QR code</source>
        <translation>Бұл Korvan конфигурациясының жарамды QR коды емес</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>Сервер QR кодынан импортталды</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>Баптау көмекшісі</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>Бұл нені білдіреді?</translation>
    </message>
    <message id="naShort">
        <source>n/a</source>
        <translation>жоқ</translation>
    </message>
    <message id="reconnectingApply">
        <source>Reconnecting to apply…</source>
        <translation>Қолдану үшін қайта қосылуда…</translation>
    </message>
    <message id="rtAddFavorite">
        <source>Add to favorites</source>
        <translation>Таңдаулыларға қосу</translation>
    </message>
    <message id="rtAddRule">
        <source>+ rule</source>
        <translation>+ ереже</translation>
    </message>
    <message id="rtAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — қосылған кезде қолданылады</translation>
    </message>
    <message id="rtBlock">
        <source>block</source>
        <translation>бұғаттау</translation>
    </message>
    <message id="rtBypassesVpn">
        <source>bypasses VPN</source>
        <translation>VPN-ді айналып өтеді</translation>
    </message>
    <message id="rtDirect">
        <source>direct</source>
        <translation>тікелей</translation>
    </message>
    <message id="rtDirectDomain">
        <source>Direct domain</source>
        <translation>Тікелей домен</translation>
    </message>
    <message id="rtDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>Бұл домен VPN-ді айналып, тікелей ашылады.</translation>
    </message>
    <message id="rtEditDomain">
        <source>Edit domain</source>
        <translation>Доменді өңдеу</translation>
    </message>
    <message id="rtFavorites">
        <source>Favorites</source>
        <translation>Таңдаулылар</translation>
    </message>
    <message id="rtHideServers">
        <source>Hide servers</source>
        <translation>Серверлерді жасыру</translation>
    </message>
    <message id="rtLaw">
        <source>law</source>
        <extracomment>Subtitle of a server row in the locations list: the city, " · ", this word, a space and the upper-case code of the jurisdiction whose law the server is under ("Frankfurt · law NL"), shown when it differs from the server's country. A jurisdiction, not a rule.</extracomment>
        <translation>юрисдикция</translation>
    </message>
    <message id="rtLoadLocationsFailed">
        <source>Couldn’t load locations</source>
        <translation>Локацияларды жүктеу мүмкін болмады</translation>
    </message>
    <message id="rtNetworkHint">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>Туннельдің DNS сервері және IPv6.</translation>
    </message>
    <message id="rtNoLocations">
        <source>No locations yet</source>
        <translation>Әзірге локациялар жоқ</translation>
    </message>
    <message id="rtNoMatches">
        <source>Nothing matches your search</source>
        <translation>Ештеңе табылмады</translation>
    </message>
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>Әзірге ережелер жоқ. «+ ереже» арқылы доменді VPN-сіз тікелей ашуға болады.</translation>
    </message>
    <message id="rtPickHint">
        <source>Choose a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>Елді таңдаңыз — жылдам серверді біз табамыз. Серверді өзіңіз таңдау үшін тізімді ашыңыз.</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Choose a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>Елді таңдаңыз — жылдам серверді біз табамыз. Серверді өзіңіз таңдау үшін тізімді ашыңыз (Pro).</translation>
    </message>
    <message id="rtPinging">
        <source>Pinging…</source>
        <translation>Пинг өлшенуде…</translation>
    </message>
    <message id="rtRecommended">
        <source>· recommended</source>
        <translation>· ұсынылады</translation>
    </message>
    <message id="rtRefreshPings">
        <source>Refresh pings</source>
        <translation>Пингті жаңарту</translation>
    </message>
    <message id="rtRemoveFavorite">
        <source>Remove from favorites</source>
        <translation>Таңдаулылардан алып тастау</translation>
    </message>
    <message id="rtRules">
        <source>Rules</source>
        <translation>Ережелер</translation>
    </message>
    <message id="rtSearchHint">
        <source>Search countries, cities, servers</source>
        <translation>Елдерді, қалаларды, серверлерді іздеу</translation>
    </message>
    <message id="rtShowServers">
        <source>Show servers</source>
        <translation>Серверлерді көрсету</translation>
    </message>
    <message id="rtTabLocations">
        <source>Locations</source>
        <translation>Локациялар</translation>
    </message>
    <message id="rtTabPolicies">
        <source>Policies</source>
        <translation>Саясаттар</translation>
    </message>
    <message id="rtTrafficRulesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <extracomment>Follows rtTrafficRulesTitle ("Traffic rules. ", bold) on the same line of the Policies view's explanation card; nothing comes after it. VPN, direct and blocked are the verdicts a rule can give; "auto" means the rest is decided automatically.</extracomment>
        <translation>қай трафиктің VPN арқылы, қайсысының тікелей өтетінін және қайсысының бұғатталатынын анықтайды. Қалғаны автоматты түрде шешіледі.</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
        <extracomment>Bold start of the explanation card of the Policies view; rtTrafficRulesBody follows on the same line in regular type, so end it as your language runs on into the next sentence (the English ends with a space). Nothing comes before it.</extracomment>
        <translation>Трафик ережелері </translation>
    </message>
    <message id="rtVerdictVpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="rtViaVpn">
        <source>via VPN</source>
        <translation>VPN арқылы</translation>
    </message>
    <message id="rtWePickFastest">
        <source>We pick the fastest node</source>
        <translation>Ең жылдам серверді біз таңдаймыз</translation>
    </message>
    <message id="ruleAppliedLive">
        <source>Rule applied</source>
        <translation>Ереже қолданылды</translation>
    </message>
    <message id="countryAE">
        <source>UAE</source>
        <translation>БАӘ</translation>
    </message>
    <message id="countryAM">
        <source>Armenia</source>
        <translation>Армения</translation>
    </message>
    <message id="countryAR">
        <source>Argentina</source>
        <translation>Аргентина</translation>
    </message>
    <message id="countryAT">
        <source>Austria</source>
        <translation>Австрия</translation>
    </message>
    <message id="countryAU">
        <source>Australia</source>
        <translation>Австралия</translation>
    </message>
    <message id="countryAZ">
        <source>Azerbaijan</source>
        <translation>Әзербайжан</translation>
    </message>
    <message id="countryBE">
        <source>Belgium</source>
        <translation>Бельгия</translation>
    </message>
    <message id="countryBG">
        <source>Bulgaria</source>
        <translation>Болгария</translation>
    </message>
    <message id="countryBR">
        <source>Brazil</source>
        <translation>Бразилия</translation>
    </message>
    <message id="countryBY">
        <source>Belarus</source>
        <translation>Беларусь</translation>
    </message>
    <message id="countryCA">
        <source>Canada</source>
        <translation>Канада</translation>
    </message>
    <message id="countryCH">
        <source>Switzerland</source>
        <translation>Швейцария</translation>
    </message>
    <message id="countryCL">
        <source>Chile</source>
        <translation>Чили</translation>
    </message>
    <message id="countryCO">
        <source>Colombia</source>
        <translation>Колумбия</translation>
    </message>
    <message id="countryCZ">
        <source>Czechia</source>
        <translation>Чехия</translation>
    </message>
    <message id="countryDE">
        <source>Germany</source>
        <translation>Германия</translation>
    </message>
    <message id="countryDK">
        <source>Denmark</source>
        <translation>Дания</translation>
    </message>
    <message id="countryEE">
        <source>Estonia</source>
        <translation>Эстония</translation>
    </message>
    <message id="countryEG">
        <source>Egypt</source>
        <translation>Мысыр</translation>
    </message>
    <message id="countryES">
        <source>Spain</source>
        <translation>Испания</translation>
    </message>
    <message id="countryFI">
        <source>Finland</source>
        <translation>Финляндия</translation>
    </message>
    <message id="countryFR">
        <source>France</source>
        <translation>Франция</translation>
    </message>
    <message id="countryGB">
        <source>United Kingdom</source>
        <translation>Ұлыбритания</translation>
    </message>
    <message id="countryGE">
        <source>Georgia</source>
        <translation>Грузия</translation>
    </message>
    <message id="countryGR">
        <source>Greece</source>
        <translation>Грекия</translation>
    </message>
    <message id="countryHK">
        <source>Hong Kong</source>
        <translation>Гонконг</translation>
    </message>
    <message id="countryHR">
        <source>Croatia</source>
        <translation>Хорватия</translation>
    </message>
    <message id="countryHU">
        <source>Hungary</source>
        <translation>Венгрия</translation>
    </message>
    <message id="countryID">
        <source>Indonesia</source>
        <translation>Индонезия</translation>
    </message>
    <message id="countryIE">
        <source>Ireland</source>
        <translation>Ирландия</translation>
    </message>
    <message id="countryIL">
        <source>Israel</source>
        <translation>Израиль</translation>
    </message>
    <message id="countryIN">
        <source>India</source>
        <translation>Үндістан</translation>
    </message>
    <message id="countryIR">
        <source>Iran</source>
        <translation>Иран</translation>
    </message>
    <message id="countryIT">
        <source>Italy</source>
        <translation>Италия</translation>
    </message>
    <message id="countryJP">
        <source>Japan</source>
        <translation>Жапония</translation>
    </message>
    <message id="countryKR">
        <source>South Korea</source>
        <translation>Оңтүстік Корея</translation>
    </message>
    <message id="countryKZ">
        <source>Kazakhstan</source>
        <translation>Қазақстан</translation>
    </message>
    <message id="countryLT">
        <source>Lithuania</source>
        <translation>Литва</translation>
    </message>
    <message id="countryLU">
        <source>Luxembourg</source>
        <translation>Люксембург</translation>
    </message>
    <message id="countryLV">
        <source>Latvia</source>
        <translation>Латвия</translation>
    </message>
    <message id="countryMD">
        <source>Moldova</source>
        <translation>Молдова</translation>
    </message>
    <message id="countryMX">
        <source>Mexico</source>
        <translation>Мексика</translation>
    </message>
    <message id="countryMY">
        <source>Malaysia</source>
        <translation>Малайзия</translation>
    </message>
    <message id="countryNL">
        <source>Netherlands</source>
        <translation>Нидерланд</translation>
    </message>
    <message id="countryNO">
        <source>Norway</source>
        <translation>Норвегия</translation>
    </message>
    <message id="countryNZ">
        <source>New Zealand</source>
        <translation>Жаңа Зеландия</translation>
    </message>
    <message id="countryPH">
        <source>Philippines</source>
        <translation>Филиппин</translation>
    </message>
    <message id="countryPL">
        <source>Poland</source>
        <translation>Польша</translation>
    </message>
    <message id="countryPT">
        <source>Portugal</source>
        <translation>Португалия</translation>
    </message>
    <message id="countryRO">
        <source>Romania</source>
        <translation>Румыния</translation>
    </message>
    <message id="countryRS">
        <source>Serbia</source>
        <translation>Сербия</translation>
    </message>
    <message id="countryRU">
        <source>Russia</source>
        <translation>Ресей</translation>
    </message>
    <message id="countrySA">
        <source>Saudi Arabia</source>
        <translation>Сауд Арабиясы</translation>
    </message>
    <message id="countrySE">
        <source>Sweden</source>
        <translation>Швеция</translation>
    </message>
    <message id="countrySG">
        <source>Singapore</source>
        <translation>Сингапур</translation>
    </message>
    <message id="countrySI">
        <source>Slovenia</source>
        <translation>Словения</translation>
    </message>
    <message id="countrySK">
        <source>Slovakia</source>
        <translation>Словакия</translation>
    </message>
    <message id="countryTH">
        <source>Thailand</source>
        <translation>Таиланд</translation>
    </message>
    <message id="countryTR">
        <source>Turkey</source>
        <translation>Түркия</translation>
    </message>
    <message id="countryTW">
        <source>Taiwan</source>
        <translation>Тайвань</translation>
    </message>
    <message id="countryUA">
        <source>Ukraine</source>
        <translation>Украина</translation>
    </message>
    <message id="countryUS">
        <source>United States</source>
        <translation>АҚШ</translation>
    </message>
    <message id="countryVN">
        <source>Vietnam</source>
        <translation>Вьетнам</translation>
    </message>
    <message id="countryZA">
        <source>South Africa</source>
        <translation>Оңтүстік Африка</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>Қолданба туралы</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>Қосымша</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Сыртқы түрі</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>Автоматты қосылу</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>Қолданба іске қосылғанда автоматты түрде қосылу</translation>
    </message>
    <message id="autostart">
        <source>Start with Windows</source>
        <translation>Windows жүйесімен бірге іске қосу</translation>
    </message>
    <message id="autostartDesc">
        <source>Start Korvan when you sign in to Windows</source>
        <translation>Windows жүйесіне кірген кезде Korvan қолданбасын іске қосу</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>Қосылым</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>IPv6-ны өшіру</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS тек IPv4-ті қолдайды; бұл параметр қосулы болмаса, IPv6 трафигі туннельді айналып ағып кетеді</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>Мұны өзгерту үшін туннельді ажыратыңыз</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — жарнама + трекерлер</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>Өз DNS серверіңіз</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP мекенжайы, мысалы, 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>Домен атауларын IP мекенжайларына түрлендіретін DNS сервері</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — зиянды бағдарлама сүзгісі</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS саусақ ізі</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>Автоматты (сервер пулы бойынша)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>Браузердің саусақ ізін бекіту</translation>
    </message>
    <message id="helpAppLockBody">
        <source>Requires a PIN or Windows Hello to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you.</source>
        <translation>Korvan қолданбасын ашу және серверлеріңізге кіру үшін PIN коды немесе Windows Hello талап етіледі, сондықтан құрылғыңызға қолы жеткен бөгде адам сіздің атыңыздан VPN-ді қоса алмайды.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Enable on shared devices or when you want a second factor before connecting to a sensitive server.</source>
        <translation>Ортақ құрылғыларда немесе маңызды серверге қосылмас бұрын қосымша растау қажет болғанда қосыңыз.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>When enabled, Korvan connects to your last server automatically as soon as the app starts. Otherwise you click Connect manually each time.</source>
        <translation>Бұл параметр қосулы болса, Korvan қолданба іске қосылған бойда соңғы серверге автоматты түрде қосылады. Әйтпесе әр жолы «Қосылу» түймесін өзіңіз басасыз.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn on if you always want VPN active. Turn off if you start the app to control sessions manually.</source>
        <translation>VPN үнемі қосулы тұрғанын қаласаңыз, қосыңыз. Қолданбаны сеанстарды қолмен басқару үшін ашатын болсаңыз, өшіріңіз.</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Launches Korvan in the background when your computer boots, so the tunnel is ready before you open any apps.</source>
        <translation>Компьютер қосылғанда Korvan фондық режимде іске қосылады, сондықтан кез келген қолданбаны ашпас бұрын туннель дайын тұрады.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Enable on a personal device you always want protected. Disable on shared/work machines.</source>
        <translation>Үнемі қорғалуы тиіс жеке құрылғыда қосыңыз. Ортақ не жұмыс компьютерлерінде өшіріңіз.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>Turns IPv6 off system-wide while the tunnel runs. The tunnel is IPv4-only, so IPv6 traffic would otherwise leak around it via Happy Eyeballs / WebRTC.</source>
        <translation>Туннель жұмыс істеп тұрғанда IPv6 бүкіл жүйеде өшіріледі. Туннель тек IPv4-ті қолдайды, сондықтан IPv6 өшірілмесе, оның трафигі Happy Eyeballs / WebRTC арқылы туннельді айналып ағып кетер еді.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep enabled (default). Disable only if you're on an IPv6-only network and accept the leak risk.</source>
        <translation>Қосулы қалдырыңыз (әдепкі). Тек IPv6 қана жұмыс істейтін желіде болсаңыз және ағып кету қаупіне келіссеңіз ғана өшіріңіз.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns domain names like example.com into IP addresses. Different providers have different speeds, privacy policies, and blocking behaviour.</source>
        <translation>DNS example.com сияқты домен атауларын IP мекенжайларына түрлендіреді. Провайдерлердің жылдамдығы, құпиялылық саясаты және бұғаттау тәсілі әртүрлі.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Cloudflare/Google for speed; Quad9 for malware blocking; AdGuard for ads + trackers; Custom if you have your own resolver.</source>
        <translation>Жылдамдық үшін — Cloudflare/Google; зиянды бағдарламаларды бұғаттау үшін — Quad9; жарнама мен трекерлерге қарсы — AdGuard; жеке DNS серверіңіз болса — «Өз DNS серверіңіз».</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>Blocks new outgoing connections from this app while the tunnel is down. In TUN mode the virtual interface stays up so apps keep routing into a dead tunnel and packets drop. No system mutation — clean rollback.</source>
        <translation>Туннель жұмыс істемей тұрғанда осы қолданбадан шығатын жаңа қосылымдарды бұғаттайды. TUN режимінде виртуалды интерфейс қосулы қалады, сондықтан қолданбалар трафикті жұмыс істемейтін туннельге бағыттай береді де, пакеттер жоғалады. Жүйе баптаулары өзгертілмейді — артында ешқандай із қалмайды.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Keep on for protection during the brief reconnect windows. Most users should always have this enabled.</source>
        <translation>Қайта қосылу кезіндегі қысқа үзілістерде қорғалу үшін қосулы қалдырыңыз. Пайдаланушылардың көбіне мұны үнемі қосулы ұстаған жөн.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>Engages a system-level firewall (the Windows Filtering Platform) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator rights.</source>
        <translation>Жүйелік деңгейдегі брандмауэрді (Windows сүзгілеу платформасын) іске қосады: ол VPN шеткі серверіне, жергілікті желіңізге және таңдалған DNS серверіне баратын пакеттерден басқа барлық шығыс пакеттерді бұғаттайды. Қолданба апатты түрде жабылса да жұмыс істей береді; әкімші құқықтарын талап етеді.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Enable for the strongest leak protection — useful with P2P/torrent clients, raw-socket apps, or any app that ignores system proxy settings. Disabled by default because a stuck firewall would leave you offline.</source>
        <translation>Ағып кетуден ең сенімді қорғаныс қажет болғанда қосыңыз — P2P/торрент клиенттерімен, raw-socket қолданбаларымен немесе жүйелік прокси баптауларын елемейтін кез келген қолданбамен жұмыс істегенде пайдалы. Әдепкі бойынша өшірулі, себебі брандмауэр қате күйде қалып қойса, желіге шыға алмай қаласыз.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Korvan mimics a real browser's TLS ClientHello so the tunnel looks like normal HTTPS to deep packet inspection. By default we match Chrome; you can pin a specific browser/version override.</source>
        <translation>Korvan нақты браузердің TLS ClientHello хабарламасын қайталайды, сондықтан терең пакеттік талдау (DPI) жүйелеріне туннель кәдімгі HTTPS болып көрінеді. Әдепкі бойынша Chrome браузеріне ұқсаймыз; белгілі бір браузер/нұсқаны бекітуге болады.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Leave on default. Override only if you suspect specific DPI middleboxes are fingerprinting our Chrome shape.</source>
        <translation>Әдепкі күйде қалдырыңыз. Белгілі бір DPI құрылғылары Chrome-ға ұқсас саусақ ізімізді анықтап жатыр деп күдіктенсеңіз ғана өзгертіңіз.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>TUN mode routes every app's traffic through the tunnel via a virtual network interface. SOCKS5 mode only routes apps that explicitly support a SOCKS proxy (typically browsers).</source>
        <translation>TUN режимі виртуалды желі интерфейсі арқылы барлық қолданбалардың трафигін туннельге бағыттайды. SOCKS5 режимі тек SOCKS проксиді анық қолдайтын қолданбалардың (әдетте браузерлердің) трафигін бағыттайды.</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Leave on TUN unless you specifically want only certain apps tunneled and they support SOCKS5.</source>
        <translation>TUN режимінде қалдырыңыз. Тек белгілі бір қолданбаларды ғана туннельден өткізгіңіз келсе және олар SOCKS5 протоколын қолдаса, режимді өзгертіңіз.</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>Қашан қосу керек</translation>
    </message>
    <message id="helpButtonName">
        <source>Help: %1</source>
        <extracomment>Accessible name of the help button beside a setting; %1 is the setting's name.</extracomment>
        <translation>Анықтама: %1</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Авариялық ажыратқыш</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>Туннель ажыраса, трафикті бұғаттау</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Тіл</translation>
    </message>
    <message id="languageSystem">
        <source>System</source>
        <extracomment>Language tile and picker: the choice that follows the operating system's language.</extracomment>
        <translation>Жүйелік</translation>
    </message>
    <message id="licenses">
        <source>Licenses</source>
        <translation>Лицензиялар</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>Желі</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>Жүйелік авариялық ажыратқыш</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows firewall rules block all non-tunnel traffic (administrator rights required)</source>
        <translation>Windows брандмауэр ережелері туннельден тыс барлық трафикті бұғаттайды (әкімші құқықтары қажет)</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Тақырып</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>Автоматты</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>Қараңғы</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>Ашық</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Нұсқа</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>VPN режимі</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>Жүйенің бүкіл трафигін туннель арқылы бағыттау</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Korvan reconnects to your last-used server as soon as you launch the app.</source>
        <translation>Бұл параметр қосулы болса, қолданбаны іске қосқан бойда Korvan соңғы пайдаланылған серверге қайта қосылады.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I'll click Connect myself</source>
        <translation>Жоқ — «Қосылу» түймесін өзім басамын</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Korvan opens?</source>
        <translation>Korvan ашылғанда автоматты түрде қосылсын ба?</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>Иә — ашылғанда қосылу</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Korvan will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Korvan фондық режимде жұмыс істеп, оны ашпасаңыз да соңғы серверге қайта қосылады.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I'll launch it manually</source>
        <translation>Жоқ — өзім іске қосамын</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Korvan when your computer starts?</source>
        <translation>Компьютер қосылғанда Korvan іске қосылсын ба?</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>Иә — жүйемен бірге іске қосу</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>Артқа</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard — жарнама мен трекерлерді бұғаттайды</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS атауларды IP мекенжайларына түрлендіреді. Провайдерлердің құпиялылық саясаты мен бұғаттау тәсілі әртүрлі. Мұны кез келген уақытта өзгертуге болады.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — жылдам, журнал жүргізбейді</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — барынша үйлесімді</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — зиянды бағдарламалар мен фишингті бұғаттайды</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>DNS провайдерін таңдаңыз</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>Баптауларыңыз сақталды. Бұл көмекшіні негізгі экраннан кез келген уақытта қайта іске қоса аласыз.</translation>
    </message>
    <message id="wizardDoneApply">
        <source>Select Done to apply these settings. You can re-run this assistant any time from the main screen.</source>
        <translation>Осы баптауларды қолдану үшін «Дайын» түймесін басыңыз. Бұл көмекшіні басты экраннан кез келген уақытта қайта іске қоса аласыз.</translation>
    </message>
    <message id="wizardDoneNothing">
        <source>You skipped every question, so nothing will change. You can re-run this assistant any time from the main screen.</source>
        <translation>Барлық сұрақты өткізіп жібердіңіз, сондықтан ештеңе өзгермейді. Бұл көмекшіні басты экраннан кез келген уақытта қайта іске қоса аласыз.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>Бәрі дайын</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>Келесі</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We'll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>Жағдайыңызға қарай ең қауіпсіз әдепкі баптауларды таңдаймыз. Оларды кейін «Баптаулар» бөлімінде кез келген уақытта өзгерте аласыз.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>Ресей, Иран, Қытай немесе шектеулері бар басқа аймақ</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables the system kill switch and disables IPv6 for extra leak protection.</source>
        <translation>Ағып кетуден қосымша қорғау үшін жүйелік авариялық ажыратқышты қосып, IPv6-ны өшіреді.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>Басқа кез келген жерде</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>Теңгерімді әдепкі баптаулар қолданылады.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>Бұл VPN-ді қай жерде пайдаланасыз?</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>Өткізіп жіберу</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>%2 қадамның %1-қадамы</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. The kill switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>Қоғамдық желілерде трафикті бөгде адамдар ұстап алуы мүмкін. Авариялық ажыратқыш туннель үзілген сәтте қолданбалар трафигін бұғаттайды, сондықтан қайта қосылу кезінде ештеңе ағып кетпейді.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>Жоқ — өшірулі қалсын</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>Қоғамдық Wi‑Fi желілеріне жиі қосыласыз ба?</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable the kill switch</source>
        <translation>Иә — авариялық ажыратқышты қосу</translation>
    </message>
    <message id="logsNotFound">
        <source>No log file found at:
%1</source>
        <extracomment>Log viewer, shown centred when there is no core log; %1 is the path looked at, empty when the data folder is unknown.</extracomment>
        <translation>Журнал файлы табылмады:
%1</translation>
    </message>
    <message id="logsFileEmpty">
        <source>The log is empty.</source>
        <extracomment>Log viewer, shown centred when the core log exists but holds no line (after Clear).</extracomment>
        <translation>Журнал бос.</translation>
    </message>
    <message id="logsReadError">
        <source>Error reading logs: %1</source>
        <extracomment>Log viewer, shown in place of the log when it cannot be read; %1 is the system's reason.</extracomment>
        <translation>Журналды оқу қатесі: %1</translation>
    </message>
    <message id="logsRefresh">
        <source>Refresh</source>
        <extracomment>Log viewer, the tooltip of the button that reads the log again.</extracomment>
        <translation>Жаңарту</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>Бұл электрондық пошта бұрыннан тіркелген</translation>
    </message>
    <message id="errDeviceLimit">
        <source>This device already has an account. Sign in to it instead.</source>
        <translation>Бұл құрылғыда аккаунт бұрыннан бар. Оның орнына сол аккаунтқа кіріңіз.</translation>
    </message>
    <message id="errHandoffExpired">
        <source>This code has expired or was already used. Ask the bot for a new one.</source>
        <translation>Бұл кодтың мерзімі өтіп кеткен немесе ол бұрын пайдаланылған. Боттан жаңа код сұраңыз.</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>Электрондық пошта немесе құпиясөз қате.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <translation>Кіру сәтсіз аяқталды: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can't reach the server. Check your connection.</source>
        <translation>Серверге қосылу мүмкін емес. Интернет қосылымын тексеріңіз.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>Сервер қатесі. Сәлден соң қайталап көріңіз.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>Сервер қолжетімсіз — интернет қосылымын тексеріңіз.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>Сеанс мерзімі аяқталды. Қайта кіріңіз.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>Бірдеңе дұрыс болмады. Қайталап көріңіз.</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>Құпиясөзді жасыру</translation>
    </message>
    <message id="keyringSignInAnyway">
        <source>Sign in anyway</source>
        <translation>Бәрібір кіру</translation>
    </message>
    <message id="keyringWaiting">
        <source>Waiting for the system keyring…</source>
        <translation>Жүйелік кілттер бауын күту…</translation>
    </message>
    <message id="lgEmailInvalid"><source>Enter a valid email address</source><translation>Жарамды электрондық пошта мекенжайын енгізіңіз</translation></message>
    <message id="lgFieldRequired"><source>Required</source><translation>Міндетті өріс</translation></message>
    <message id="lgGoogleSignInFailed">
        <source>Couldn't sign in with Google</source>
        <translation>Google арқылы кіру мүмкін болмады</translation>
    </message>
    <message id="lgOtherWays">
        <source>Other ways</source>
        <translation>Басқа тәсілдер</translation>
    </message>
    <message id="lgPassphrase">
        <source>Passphrase</source>
        <translation>Құпия фраза</translation>
    </message>
    <message id="lgScanQr">
        <source>Scan QR</source>
        <translation>QR сканерлеу</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>Құпиясөз кемінде 8 таңбадан тұруы керек</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>Құпиясөзді көрсету</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>Кіру</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>немесе</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>Аккаунт жасау</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>Кіру</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>Тіркелу</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>Аккаунт нөмірі мен құпия фраза көшірілді</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>Екеуін де көшіру</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>Файл ретінде сақтау</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Korvan — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen.</source>
        <translation>Korvan — анонимді аккаунт

Аккаунт нөмірі: %1
Құпия фраза: %2

Бұл файлды қауіпсіз жерде сақтаңыз. Екі мәннің бірін жоғалтсаңыз, аккаунтты қалпына келтіру мүмкін емес. Кіру экранындағы «Құпия фраза арқылы кіру» тәсілімен кіріңіз.</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <translation>Сақталған орны: %1</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <translation>Файлды сақтау мүмкін болмады: %1</translation>
    </message>
    <message id="pliIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>Аккаунт нөмірі мен құпия фразаны енгізіңіз.</translation>
    </message>
    <message id="pliInvalidCredentials">
        <source>Invalid number or passphrase</source>
        <translation>Нөмір немесе құпия фраза қате</translation>
    </message>
    <message id="pliLoginFailed">
        <source>Sign-in failed (%1)</source>
        <translation>Кіру сәтсіз аяқталды (%1)</translation>
    </message>
    <message id="pliTitle">
        <source>Sign in with passphrase</source>
        <translation>Құпия фраза арқылы кіру</translation>
    </message>
    <message id="psuAccountNumber">
        <source>Account number</source>
        <translation>Аккаунт нөмірі</translation>
    </message>
    <message id="psuAppBarTitle">
        <source>Anonymous account</source>
        <translation>Анонимді аккаунт</translation>
    </message>
    <message id="psuContinue">
        <source>Continue</source>
        <translation>Жалғастыру</translation>
    </message>
    <message id="psuErrorDeviceLimit">
        <source>This device already has an account — sign in to it.</source>
        <translation>Бұл құрылғыда аккаунт бұрыннан бар — соған кіріңіз.</translation>
    </message>
    <message id="psuErrorGeneric">
        <source>Failed to create account (%1)</source>
        <translation>Аккаунт жасау мүмкін болмады (%1)</translation>
    </message>
    <message id="psuErrorNetwork">
        <source>No connection to the server</source>
        <translation>Серверге қосылым жоқ</translation>
    </message>
    <message id="psuErrorServer">
        <source>Server error, please try again later</source>
        <translation>Сервер қатесі, кейінірек қайталап көріңіз</translation>
    </message>
    <message id="psuErrorServerUrlMissing">
        <source>Server is not configured</source>
        <translation>Сервер бапталмаған</translation>
    </message>
    <message id="psuGenerate">
        <source>Generate</source>
        <translation>Жасау</translation>
    </message>
    <message id="psuIntroBody">
        <source>We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity.</source>
        <translation>Аккаунт нөмірі мен 5 сөзден тұратын құпия фраза жасаймыз. Электрондық пошта да, телефон да керек емес, жеке басыңызбен ешқандай байланыс жоқ.</translation>
    </message>
    <message id="psuIntroTitle">
        <source>Create an anonymous account</source>
        <translation>Анонимді аккаунт жасау</translation>
    </message>
    <message id="psuIntroWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel.</source>
        <translation>Құпия фразаны жоғалтсаңыз, аккаунтқа кіре алмайсыз. Қалпына келтіру мүмкіндігі жоқ. Кейін қосалқы арна ретінде электрондық поштаны байланыстыруға болады.</translation>
    </message>
    <message id="psuPassphrase">
        <source>Passphrase</source>
        <translation>Құпия фраза</translation>
    </message>
    <message id="psuSavedCheckbox">
        <source>I have saved the account number and passphrase in a safe place</source>
        <translation>Аккаунт нөмірі мен құпия фразаны қауіпсіз жерге сақтадым</translation>
    </message>
    <message id="psuSaveHeadline">
        <source>SAVE THIS INFORMATION</source>
        <translation>БҰЛ АҚПАРАТТЫ САҚТАП ҚОЙЫҢЫЗ</translation>
    </message>
    <message id="psuSaveSubtitle">
        <source>This is the only time you will see them.</source>
        <translation>Оларды тек осы жолы ғана көресіз.</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access.</source>
        <translation>Бір құрылғы аккаунтыңызға кіргісі келеді. Мұны өзіңіз бастаған болсаңыз ғана рұқсат беріңіз — бөгде адамның QR кодын растасаңыз, ол аккаунтыңызға кіріп алуы мүмкін.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>Рұқсат беру</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>Кіруге рұқсат беру керек пе?</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>QR арқылы кіруге рұқсат беру үшін алдымен осы құрылғыда аккаунтқа кіріңіз</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn't ask another device to sign in just now, cancel.</source>
        <translation>Дәл қазір басқа құрылғыдан кіруді сұрамаған болсаңыз, бас тартыңыз.</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>Кіруге рұқсат берілді</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <translation>Мерзімі %1 секундтан кейін бітеді</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>Интернет қосылымын тексеріп, қайталап көріңіз.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn't start QR sign-in</source>
        <translation>QR арқылы кіруді бастау мүмкін болмады</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>Кодтың уақыты өтіп кетті. Жаңасын жасап, оны басқа құрылғыңызбен сканерлеңіз.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>QR кодының мерзімі өтті</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you're already signed in, scan this code to sign this device in.</source>
        <translation>Бұл құрылғыда кіру үшін аккаунтыңызға кірген телефоннан осы кодты сканерлеңіз.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>Жаңа QR коды</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>Бұл QR коды басқа құрылғыға берілген. Осы жерде жаңасын жасап, қайталап көріңіз.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>Кіру қабылданбады</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>QR арқылы кіру</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>Кіру бетіне оралу</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn't have QR sign-in enabled. Use email and password instead.</source>
        <translation>Бұл серверде QR арқылы кіру қосылмаған. Оның орнына электрондық пошта мен құпиясөзді пайдаланыңыз.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>QR арқылы кіру қолжетімсіз</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>Рұқсат күтілуде…</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Korvan QR code</source>
        <translation>Камераны Korvan QR кодына бағыттаңыз</translation>
    </message>
    <message id="accAccountId">
        <source>Account ID</source>
        <translation>Аккаунт идентификаторы</translation>
    </message>
    <message id="accAccountLabel">
        <source>Account %1</source>
        <translation>Аккаунт %1</translation>
    </message>
    <message id="accCallSupportNumber">
        <source>Give this number when contacting support</source>
        <translation>Қолдау қызметіне хабарласқанда осы нөмірді айтыңыз</translation>
    </message>
    <message id="accLinkedMethods">
        <source>Linked: %1</source>
        <translation>Байланыстырылған: %1</translation>
    </message>
    <message id="accManageLoginMethods">
        <source>Manage login methods</source>
        <translation>Кіру тәсілдерін басқару</translation>
    </message>
    <message id="accNoLoginMethods">
        <source>No linked login methods</source>
        <translation>Байланыстырылған кіру тәсілі жоқ</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="accPassphrase">
        <source>passphrase</source>
        <translation>құпия фраза</translation>
    </message>
    <message id="amActionFailed">
        <source>Action failed (%1)</source>
        <translation>Әрекет орындалмады (%1)</translation>
    </message>
    <message id="amAuthError">
        <source>Authorization error: %1</source>
        <translation>Авторизация қатесі: %1</translation>
    </message>
    <message id="amDetachEmailBody">
        <source>Recovery by email will stop working. Make sure you still have at least one login method.</source>
        <translation>Электрондық пошта арқылы қалпына келтіру жұмыс істемей қалады. Кемінде бір кіру тәсілі қалғанына көз жеткізіңіз.</translation>
    </message>
    <message id="amDetachEmailTitle">
        <source>Delete email and password?</source>
        <translation>Электрондық пошта мен құпиясөзді жою керек пе?</translation>
    </message>
    <message id="amDetachPassphraseBody">
        <source>After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method.</source>
        <translation>Жойғаннан кейін құпия фраза арқылы кіру мүмкін болмайды. Кемінде бір кіру тәсілі қалғанына көз жеткізіңіз.</translation>
    </message>
    <message id="amDetachPassphraseTitle">
        <source>Delete passphrase?</source>
        <translation>Құпия фразаны жою керек пе?</translation>
    </message>
    <message id="amEmailDeleted">
        <source>Email deleted</source>
        <translation>Электрондық пошта жойылды</translation>
    </message>
    <message id="amEmailLabel">
        <source>Email</source>
        <translation>Электрондық пошта</translation>
    </message>
    <message id="amEmailLinkedCheckInbox">
        <source>Email linked. Check your inbox to confirm.</source>
        <translation>Электрондық пошта байланыстырылды. Растау үшін кіріс жәшігін тексеріңіз.</translation>
    </message>
    <message id="amEmailPassword">
        <source>Email + password</source>
        <translation>Электрондық пошта + құпиясөз</translation>
    </message>
    <message id="amEmailTaken">
        <source>This email is already linked to another account</source>
        <translation>Бұл электрондық пошта басқа аккаунтқа байланыстырылған</translation>
    </message>
    <message id="amIntro">
        <source>Each account can have several login methods. At least one must always be linked.</source>
        <translation>Әр аккаунттың бірнеше кіру тәсілі болуы мүмкін. Олардың кемінде біреуі әрқашан байланыстырулы болуы керек.</translation>
    </message>
    <message id="amInvalidEmail">
        <source>Enter a valid email</source>
        <translation>Жарамды электрондық пошта мекенжайын енгізіңіз</translation>
    </message>
    <message id="amIveSaved">
        <source>I've saved it</source>
        <translation>Сақтап қойдым</translation>
    </message>
    <message id="amLastAuthMethod">
        <source>This is your only login method — link another one first</source>
        <translation>Бұл — жалғыз кіру тәсіліңіз, алдымен басқасын байланыстырыңыз</translation>
    </message>
    <message id="amLink">
        <source>Link</source>
        <translation>Байланыстыру</translation>
    </message>
    <message id="amLinked">
        <source>Linked</source>
        <translation>Байланыстырылған</translation>
    </message>
    <message id="amLinkEmailTitle">
        <source>Link email</source>
        <translation>Электрондық поштаны байланыстыру</translation>
    </message>
    <message id="amLinkViaGoogleSignin">
        <source>Link via the Google sign-in screen</source>
        <translation>Google арқылы кіру экранында байланыстыруға болады</translation>
    </message>
    <message id="amPassphrase">
        <source>Passphrase</source>
        <translation>Құпия фраза</translation>
    </message>
    <message id="amPassphraseDeleted">
        <source>Passphrase deleted</source>
        <translation>Құпия фраза жойылды</translation>
    </message>
    <message id="amPassphraseDisclosureBody">
        <source>This is the only time you will see it. Write it down somewhere safe.</source>
        <translation>Оны тек осы жолы ғана көресіз. Қауіпсіз жерге жазып қойыңыз.</translation>
    </message>
    <message id="amPasswordLabel">
        <source>Password</source>
        <translation>Құпиясөз</translation>
    </message>
    <message id="amPasswordTooShort">
        <source>At least 8 characters</source>
        <translation>Кемінде 8 таңба</translation>
    </message>
    <message id="amSavePassphraseTitle">
        <source>Save the passphrase</source>
        <translation>Құпия фразаны сақтап қойыңыз</translation>
    </message>
    <message id="amTitle">
        <source>Login methods</source>
        <translation>Кіру тәсілдері</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete account</source>
        <translation>Аккаунтты жою</translation>
    </message>
    <message id="deleteAccountConfirmBody">
        <source>Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it.</source>
        <translation>Кіру деректеріңіз, құрылғыларыңыз және туннельге қолжетімділік біржола жойылады, оларды қалпына келтіру мүмкін емес. Жазылымның қалған мерзімі жоғалады. Төлем жазбалары заң талап еткен жағдайда ғана сақталады.</translation>
    </message>
    <message id="deleteAccountConfirmTitle">
        <source>Delete this account?</source>
        <translation>Бұл аккаунтты жою керек пе?</translation>
    </message>
    <message id="deleteAccountDesc">
        <source>Permanently, with no way back</source>
        <translation>Біржола, қайтару мүмкіндігінсіз</translation>
    </message>
    <message id="deleteAccountFailed">
        <source>Could not delete the account. Nothing was changed — try again.</source>
        <translation>Аккаунтты жою мүмкін болмады. Ештеңе өзгерген жоқ — қайталап көріңіз.</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Шығу</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You'll need to sign in again to use the tunnel.</source>
        <translation>Туннельді пайдалану үшін қайта кіруіңіз керек болады.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>Аккаунттан шығу керек пе?</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>Жаңа ғана синхрондалды</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>Синхрондау сәтсіз аяқталды</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>Синхрондалуда…</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>Қазір синхрондау</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n құрылғы</numerusform>
            <numerusform>%n құрылғы</numerusform>
        </translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>Әзірге құрылғылар жоқ — осы құрылғыны мұнда тіркеу үшін туннельді іске қосыңыз.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <translation>«%1» жазбасы жойылады; келесі қосылым кезінде ол қайта тіркеледі.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>Жою</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn't remove device</source>
        <translation>Құрылғыны жою мүмкін болмады</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>Құрылғы жойылды</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>Бұл құрылғыны жою керек пе?</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>Атаусыз құрылғы</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>Құрылғыларым</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>Туннель арқылы қосылған құрылғылар</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>Белсенді сеанстар</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>Аккаунтқа кірулерді көру және аяқтау</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>QR сканерлеп сеанс қосу</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>Әзірге белсенді сеанстар жоқ — оны мұнда көру үшін басқа құрылғыда кіріңіз.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <translation>«%1» келесі рет жаңаруға тырысқанда аяқталады.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>Аяқтау</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn't end session</source>
        <translation>Сеансты аяқтау мүмкін болмады</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>Сеанс аяқталды</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>Бұл сеансты аяқтау керек пе?</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>Белгісіз сеанс</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>Туннельді іске қоспас бұрын саусақ ізі немесе бет арқылы растауды талап ету.</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>Қосылу алдында биометрия</translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>Бәрібір жалғастыру</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving.</source>
        <translation>Бұл құрылғыны қолына алған кез келген адам кіруге рұқсат бере алады. Рұқсат беру алдында PIN кодын немесе Windows Hello растауын талап ету үшін «Баптаулар → Қауіпсіздік» бөлімінде PIN кодын орнатыңыз.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn't enabled</source>
        <translation>Қолданба құлпы қосылмаған</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>Қолданба құлпы</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>Қолданбаны ашу үшін PIN кодын талап ету</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>Қосулы</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>Биометрия арқылы ашу</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Windows Hello instead of typing the PIN</source>
        <translation>PIN кодын терудің орнына Windows Hello пайдалану</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>Бұл құрылғыда қолжетімсіз</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>PIN кодын өзгерту</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>4–6 цифрдан тұратын жаңа PIN кодын орнату</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>Құрылғыңызға қолы жеткен кез келген адам қолданбаны аша алады.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>Өшіру</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>Қолданба құлпын өшіру керек пе?</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>PIN кодын енгізіңіз</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>PIN кодын ұмыттыңыз ба?</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You'll have to log back in to use the tunnel.</source>
        <translation>Бұл әрекет сізді аккаунттан шығарып, PIN кодын жояды. Туннельді пайдалану үшін қайта кіруіңіз керек болады.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>Шығу және PIN кодын жою</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>PIN кодын жою керек пе?</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you'll need to sign out and back in — there's no remote recovery.</source>
        <translation>PIN кодын ұмытсаңыз, аккаунттан шығып, қайта кіруіңіз керек болады — қашықтан қалпына келтіру мүмкіндігі жоқ.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>Қазір құлыптау</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>Қайта ашу үшін PIN кодын талап ету</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN коды жаңартылды</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>Растау үшін PIN кодын қайта теріңіз.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don't match. Try again.</source>
        <translation>PIN кодтары сәйкес келмейді. Қайталап көріңіз.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>PIN кодын растау</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN коды 4–6 цифрдан тұруы керек.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>Couldn't save the PIN. Try again.</source>
        <translation>PIN кодын сақтау мүмкін болмады. Қайталап көріңіз.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4-тен 6-ға дейін цифр.</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>Қолданба құлпы қосылды</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>PIN кодын орнату</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>Қашан құлыптау</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>15 минуттан кейін</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>1 минуттан кейін</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>5 минуттан кейін</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>When minimized or in the background</source>
        <translation>Терезе кішірейтілгенде не фонға өткенде</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>Тек қолданба іске қосылғанда</translation>
    </message>
    <message id="lockResetFailed">
        <source>Couldn't remove the PIN. App lock is still on.</source>
        <translation>PIN кодын жою мүмкін болмады. Қолданба құлпы әлі қосулы.</translation>
    </message>
    <message id="lockStorageUnavailable">
        <source>Secure storage can't be read, so the PIN can't be checked. Try again in a moment.</source>
        <translation>Қорғалған қойма оқылмайды, сондықтан PIN кодын тексеру мүмкін емес. Біраздан кейін қайталап көріңіз.</translation>
    </message>
    <message id="lockTooManyAttempts">
        <source>Too many attempts. Try again in %1.</source>
        <translation>Тым көп әрекет жасалды. %1 кейін қайталап көріңіз.</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Korvan</source>
        <translation>Korvan құлпын ашу</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>PIN коды қате</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>Қауіпсіздік</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>Жылдамдық сынағы</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>Тарихты тазарту</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>Белсенді туннельдің өткізу қабілетін өлшеу</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>Аяқталды</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>Жүктеп алу</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>Тарих</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>Дайын</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>Джиттер</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>Кідіріс</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>Рейтинг</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <extracomment>Unit of the latency and jitter figures in a speed-test result line ("Latency: 42ms" and "Jitter: 3.1ms", three spaces apart): the figure comes right before it, the next item or the end of the line after it. The unit alone, without a leading space.</extracomment>
        <translation>мс</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>Әзірге сынақтар жоқ — нәтижені осы жерде көру үшін жоғарыда сынақты іске қосыңыз.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>Сервер таңдалмаған</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>Жылдамдық сынағын іске қосу үшін серверге қосылыңыз</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>Жүктеп алу жылдамдығы өлшенуде…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>Кідіріс өлшенуде…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>Жүктеп салу жылдамдығы өлшенуде…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>Өлшеу</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>Барлық серверлер</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>Бастау</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>Тоқтату</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Мбит/с</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>Жүктеп салу</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>Өтініштерім</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>Қолдау қызметіне жіберген өтініштеріңіз бен жауаптарды қарау</translation>
    </message>
    <message id="support">
        <source>Support</source>
        <translation>Қолдау қызметі</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>Анонимді түрде жіберу</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket</source>
        <translation>Аккаунт идентификаторыңыз бұл өтінішке тіркелмейді. Ескерту: қолдау қызметі анонимді өтінішке жауап бере алмайды</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>Соңғы журналдарды тіркеу</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>korvan.log файлының соңғы ~500 жолы өтінішке қосылады. Бұл тек қолданба диагностикасы — шолу тарихыңыз бен желі трафигіңіз емес, сондықтан онымен бөлісу қауіпсіз</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>Көмек алу, журналдарды қолдау қызметіне жіберу</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>Не істеп жатқан едіңіз? Не болады деп күттіңіз?</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>Сипаттама</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>Мәселені кемінде бірнеше сөзбен сипаттаңыз</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn't submit the ticket. Please try again later.</source>
        <translation>Өтінішті жіберу мүмкін болмады. Кейінірек қайталап көріңіз.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>Не дұрыс болмағанын сипаттаңыз. Қолдау қызметі аккаунтыңызға байланыстырылған электрондық поштаға жауап береді.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>Қолдау қызметіне жазу</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>Жіберу</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>Жіберілуде…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>Өтінішіңіз жасалды. Жауаптар аккаунтыңыздың электрондық поштасына келеді.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <translation>№%1 өтініш жасалды. Жауаптар аккаунтыңыздың электрондық поштасына келеді.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>Өтініш қабылданды</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>Төлем / жазылым</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>Қосылым мәселесі</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>Мәселе түрі</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>Басқа мәселе</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>Жүйе</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>Сіз</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>Бұл өтініш жабылды. Жалғастыру үшін жаңа өтініш ашыңыз.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>Жауап жазыңыз…</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven't opened any tickets yet</source>
        <translation>Сіз әлі бірде-бір өтініш ашпадыңыз</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>Жіберу</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn't send your reply. Please try again.</source>
        <translation>Жауабыңызды жіберу мүмкін болмады. Қайталап көріңіз.</translation>
    </message>
    <message id="ticketSending">
        <source>Sending…</source>
        <translation>Жіберілуде…</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn't load your tickets. Select Retry to try again.</source>
        <translation>Өтініштеріңізді жүктеу мүмкін болмады. Әрекетті қайталау үшін «Қайталау» түймесін басыңыз.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>Жабық</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>Ашық</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>Қаралуда</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>Шешілді</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <translation>%1 нұсқасы қолжетімді</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Click to download the update</source>
        <translation>Жаңартуды жүктеп алу үшін басыңыз</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn't check for updates</source>
        <translation>Жаңартуларды тексеру мүмкін болмады</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>Жаңартуларды тексеру</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>Кейінірек</translation>
    </message>
    <message id="updateUpToDate">
        <source>You're on the latest version</source>
        <translation>Сізде ең соңғы нұсқа орнатылған</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>Анонимді пайдаланушы</translation>
    </message>
    <message id="referralCodeInvalidFormat">
        <source>An invite code is 4–32 characters: A–Z, 0–9, _ or -</source>
        <translation>Шақыру коды 4–32 таңбадан тұрады: A–Z, 0–9, _ немесе -</translation>
    </message>
    <message id="referralCodeLabel">
        <source>Invite code</source>
        <translation>Шақыру коды</translation>
    </message>
    <message id="referralCodeOptional">
        <source>Optional</source>
        <translation>Міндетті емес</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>Көшірілді</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>Сілтемені көшіру</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>Әзірге шақырылғандар жоқ. Сыйақы алуды бастау үшін сілтемеңізбен бөлісіңіз.</translation>
    </message>
    <message id="referralHaveCode">
        <source>Have an invite code?</source>
        <translation>Шақыру кодыңыз бар ма?</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>Сіздің сілтемеңіз арқылы тіркелген достарыңыз жеңілдік алады, ал олар қызметті пайдалануды жалғастырса, сіз жазылым күндерін аласыз.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>Шақырылған достар</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>Шақыру деректерін жүктеу мүмкін болмады</translation>
    </message>
    <message id="referralPreviewDiscount">
        <source>Your friend gives you %1% off</source>
        <translation>Досыңыз сізге %1% жеңілдік береді</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>Қайталау</translation>
    </message>
    <message id="referralRewardDays" numerus="yes">
        <source>+%n days</source>
        <extracomment>Chip beside an invited friend: the subscription days you were granted for that friend.</extracomment>
        <translation>
            <numerusform>+%n күн</numerusform>
            <numerusform>+%n күн</numerusform>
        </translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>Берілді</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>Шақырылды</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>Күтілуде</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>Шақырылған достар мен сыйақылар</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>Шақыру статистикасы</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>Менің шақыру статистикам</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>Сілтемеңізбен бөлісіп, жазылым күндерін алыңыз</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>Досыңызды шақыру</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>Серверлер бойынша</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>Әзірге деректер жоқ — серверге қосылып, кейінірек қайта қараңыз.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 күн</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 күн</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 күн</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 күн</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>Usage card, plan with a limit: a line of its own under the progress bar, nothing before or after it. %1 is the amount left ("0.5 GB").</extracomment>
        <translation>%1 қалды</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>Күнделікті трафик</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>Уақыт және серверлер бойынша трафик</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>Пайдалану</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>ШЕКТЕУСІЗ</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>Тариф бойынша пайдалану</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>Usage card, unlimited plan: small text right after the amount used, which is a separate large figure before it ("1.2 GB"). %1 is the period, one of statsPeriod1d, statsPeriod7d, statsPeriod30d, statsPeriod90d ("7d"); English reads "1.2 GB in the last 7d". Nothing follows it.</extracomment>
        <translation>соңғы %1 ішінде</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>Usage card, plan with a limit: small text right after the amount used, which is a separate large figure before it ("9.5 GB"). %1 is the limit ("10.0 GB"); English reads "9.5 GB of 10.0 GB". Nothing follows it.</extracomment>
        <translation>/ %1</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Бас тарту</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Жабу</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <translation>%1 күн бұрын</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Жою</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>Қате</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <translation>%1 сағат бұрын</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>жаңа ғана</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <translation>%1 минут бұрын</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Қайталау</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сақтау</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Көшірілді</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Көшіру</translation>
    </message>
    <message id="deleteAccountConfirm">
        <source>Delete</source>
        <translation>Жою</translation>
    </message>
    <message id="referralRewardPending">
        <source>Pending</source>
        <translation>Күтілуде</translation>
    </message>
    <message id="rtAuto">
        <source>Auto</source>
        <translation>Автоматты</translation>
    </message>
    <message id="rtMs">
        <source>ms</source>
        <extracomment>Unit after a latency, following the number and a space ("42 ms"): the Ping value of the connect screen's server card and the ping chip of a server in the locations list. Nothing follows it.</extracomment>
        <translation>мс</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Баптаулар</translation>
    </message>
    <message id="speedTestPhaseError">
        <source>Test failed</source>
        <translation>Сынақ сәтсіз аяқталды</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>Қолдау қызметі</translation>
    </message>
    <message id="wizardFinish">
        <source>Done</source>
        <translation>Дайын</translation>
    </message>
</context>
</TS>
