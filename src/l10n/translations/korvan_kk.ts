<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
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
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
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
    <message id="cnExit">
        <source>Exit</source>
        <translation>Шығу нүктесі</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>журнал жүргізілмейді</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <translation>жүргізіледі</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>Пинг</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
        <translation>Қосу/ажырату</translation>
    </message>
    <message id="cnProtocol">
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message id="cnServerLogs">
        <source>Server logs</source>
        <translation>Сервер журналы</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Қосылды</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Қосылуда...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Ажырату</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>Ажыратылуда...</translation>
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
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Install the privileged helper and reconnect.</source>
        <translation>Сіз авариялық ажыратқышты қостыңыз, бірақ жүйе оны іске қоспады, сондықтан трафик бұғатталмай тұр. Әкімші құқықтары бар көмекші құралды орнатып, қайта қосылыңыз.</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>Авариялық ажыратқыш белсенді ЕМЕС</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is disabled for Korvan. Open Settings → Apps → Korvan → Permissions → Network and turn it on.</source>
        <translation>Korvan қолданбасына желіге кіруге тыйым салынған. «Параметрлер → Қолданбалар → Korvan → Рұқсаттар → Желі» бөлімін ашып, рұқсатты қосыңыз.</translation>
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
        <translation>Бұл доменге VPN-ді айналып, тікелей қосылады.</translation>
    </message>
    <message id="rtEditDomain">
        <source>Edit domain</source>
        <translation>Доменді өңдеу</translation>
    </message>
    <message id="rtLaw">
        <source>law</source>
        <translation>юрисдикция</translation>
    </message>
    <message id="rtLoadLocationsFailed">
        <source>Couldn’t load locations</source>
        <translation>Локацияларды жүктеу мүмкін болмады</translation>
    </message>
    <message id="rtNetworkHint">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>Туннельдің DNS резолвері және IPv6.</translation>
    </message>
    <message id="rtNoLocations">
        <source>No locations yet</source>
        <translation>Әзірге локациялар жоқ</translation>
    </message>
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>Әзірге ережелер жоқ. «+ ереже» арқылы доменді VPN-ді айналып, тікелей бағыттауға болады.</translation>
    </message>
    <message id="rtPickHint">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>Елді таңдаңыз — жылдам серверді біз табамыз. Серверді өзіңіз таңдау үшін тізімді ашыңыз.</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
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
    <message id="rtRules">
        <source>Rules</source>
        <translation>Ережелер</translation>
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
        <translation>Қай трафик VPN арқылы, қайсысы тікелей өтетінін, қайсысы бұғатталатынын анықтайды. Қалғаны автоматты түрде.</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
        <translation>Трафик ережелері. </translation>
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
        <translation>Ең жылдам түйінді біз таңдаймыз</translation>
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
</context>
</TS>
