<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
    </message>
    <message id="settingsRestoredNotice">
        <source>Your settings file was damaged. Korvan restored your last saved settings.</source>
        <extracomment>Snack bar shown once at start when the settings file could not be read and the copy saved beside it was used instead.</extracomment>
        <translation>فایل تنظیمات آسیب دیده بود. Korvan آخرین تنظیمات ذخیره‌شدهٔ شما را بازگرداند.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Korvan VPN</source>
        <translation>برای اتصال به وی‌پی‌ان Korvan، هویت خود را تأیید کنید</translation>
    </message>
    <message id="killSwitchNotificationOff">
        <source>Protection: traffic blocked outside the tunnel</source>
        <translation>محافظت: ترافیک خارج از تونل مسدود است</translation>
    </message>
    <message id="killSwitchNotificationOn">
        <source>Connected · kill switch on</source>
        <translation>متصل · کیل سوییچ فعال</translation>
    </message>
    <message id="mnRoutes">
        <source>Routes</source>
        <translation>مسیرها</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>حساب کاربری</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>سرورها</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>لاگ‌ها</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>لاگ‌ها پاک شد</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>لاگ‌ها در کلیپ‌بورد کپی شد</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>مشاهدهٔ فایل لاگ تونل</translation>
    </message>
    <message id="shareConfig">
        <source>Share config</source>
        <translation>اشتراک‌گذاری پیکربندی</translation>
    </message>
    <message id="adaptive">
        <source>adaptive</source>
        <translation>تطبیقی</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Select Retry to try again.</source>
        <translation>احراز هویت بیومتریک لغو شد. «تلاش دوباره» را بزنید.</translation>
    </message>
    <message id="cnChange">
        <source>change ›</source>
        <translation>تغییر ‹</translation>
    </message>
    <message id="cnChooseLocation">
        <source>Choose location</source>
        <translation>انتخاب مکان</translation>
    </message>
    <message id="cnCity">
        <source>City</source>
        <translation>شهر</translation>
    </message>
    <message id="cnConnect">
        <source>Connect</source>
        <extracomment>Accessible name of the connect screen's power button while pressing it starts the tunnel: an action.</extracomment>
        <translation>اتصال</translation>
    </message>
    <message id="cnError">
        <source>Could not connect</source>
        <extracomment>Connect screen and status bar: the line above the tunnel core's own (English) failure text, which follows as its detail.</extracomment>
        <translation>اتصال برقرار نشد</translation>
    </message>
    <message id="cnListenPortTaken">
        <source>Port %1 on this computer is already used by another program. Close that program, then connect again.</source>
        <extracomment>Connect screen and status bar, in place of cnError when the start failed because another program on this computer holds the local port the tunnel listens on (%1, a number).</extracomment>
        <translation>درگاه %1 این رایانه را برنامهٔ دیگری در اختیار دارد. آن برنامه را ببندید و دوباره وصل شوید.</translation>
    </message>
    <message id="cnExit">
        <source>Exit</source>
        <extracomment>Label of the connect screen's server-card row that shows the exit server, the server the traffic leaves through: its country code and host ("DE · de1.example.net"). Not the action of quitting.</extracomment>
        <translation>خروجی</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>ثبت نمی‌شود</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <extracomment>Value of the connect screen's "Server logs" row (cnServerLogs) when the server keeps a log of the traffic, shown in the error colour; the opposite of cnLogsOff "no logs".</extracomment>
        <translation>ثبت می‌شود</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>پینگ</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
        <extracomment>Accessible name of the round power button on the connect screen, which connects or disconnects the tunnel: an action, not the power supply.</extracomment>
        <translation>روشن/خاموش</translation>
    </message>
    <message id="cnProtocol">
        <source>Protocol</source>
        <translation>پروتکل</translation>
    </message>
    <message id="cnServerLogs">
        <source>Server logs</source>
        <translation>لاگ سرور</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>در حال اتصال…</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>قطع اتصال</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>در حال قطع اتصال…</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>ترافیک مسدود است. تونل خاموش و کیل سوییچ فعال است.</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>غیرفعال کردن کیل سوییچ</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>تا وقتی تونل قطع است، کیل سوییچ نمی‌گذارد ترافیک برنامه‌هایتان بیرون از تونل به اینترنت نشت کند. برای اینکه دوباره آنلاین شوید، یا به یک سرور وصل شوید یا کیل سوییچ را موقتاً غیرفعال کنید.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>کیل سوییچ فعال است</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>غیرفعال‌سازی موقت</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>با غیرفعال کردن کیل سوییچ، برنامه‌ها می‌توانند ترافیک را بیرون از تونل بفرستند. هر زمان بخواهید می‌توانید آن را در «تنظیمات» دوباره فعال کنید.</translation>
    </message>
    <message id="killSwitchUnarmedBody">
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Make sure the Korvan service is installed and reconnect.</source>
        <translation>کیل سوییچ را روشن کرده‌اید، اما سیستم اجازهٔ فعال شدن آن را نداد؛ بنابراین ترافیک مسدود نمی‌شود. مطمئن شوید سرویس Korvan نصب شده است و دوباره وصل شوید.</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>کیل سوییچ فعال نیست</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is blocked. Allow Korvan in Windows Security → Firewall &amp; network protection.</source>
        <translation>دسترسی به شبکه مسدود است. در امنیت ویندوز ← فایروال و محافظت از شبکه، به Korvan اجازه دهید.</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>متصل نیست</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>اسکن کد QR</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Korvan config QR code</source>
        <translation>این کد QR پیکربندی معتبری از Korvan نیست</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>سرور از کد QR اضافه شد</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>دستیار راه‌اندازی</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>این یعنی چه؟</translation>
    </message>
    <message id="naShort">
        <source>n/a</source>
        <translation>نامشخص</translation>
    </message>
    <message id="reconnectingApply">
        <source>Reconnecting to apply…</source>
        <translation>در حال اتصال دوباره برای اعمال تغییرات…</translation>
    </message>
    <message id="rtAddFavorite">
        <source>Add to favorites</source>
        <translation>افزودن به علاقه‌مندی‌ها</translation>
    </message>
    <message id="rtAddRule">
        <source>+ rule</source>
        <translation>+ قانون</translation>
    </message>
    <message id="rtAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>‏%1 — هنگام اتصال اعمال می‌شود</translation>
    </message>
    <message id="rtBlock">
        <source>block</source>
        <translation>مسدود</translation>
    </message>
    <message id="rtBypassesVpn">
        <source>bypasses VPN</source>
        <translation>بدون عبور از وی‌پی‌ان</translation>
    </message>
    <message id="rtDirect">
        <source>direct</source>
        <translation>مستقیم</translation>
    </message>
    <message id="rtDirectDomain">
        <source>Direct domain</source>
        <translation>دامنهٔ مستقیم</translation>
    </message>
    <message id="rtDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>ترافیک این دامنه مستقیم و بدون عبور از وی‌پی‌ان می‌رود.</translation>
    </message>
    <message id="rtEditDomain">
        <source>Edit domain</source>
        <translation>ویرایش دامنه</translation>
    </message>
    <message id="rtFavorites">
        <source>Favorites</source>
        <translation>علاقه‌مندی‌ها</translation>
    </message>
    <message id="rtHideServers">
        <source>Hide servers</source>
        <translation>پنهان کردن سرورها</translation>
    </message>
    <message id="rtLaw">
        <source>law</source>
        <extracomment>Subtitle of a server row in the locations list: the city, " · ", this word, a space and the upper-case code of the jurisdiction whose law the server is under ("Frankfurt · law NL"), shown when it differs from the server's country. A jurisdiction, not a rule.</extracomment>
        <translation>حوزهٔ قضایی</translation>
    </message>
    <message id="rtLoadLocationsFailed">
        <source>Couldn’t load locations</source>
        <translation>بارگیری مکان‌ها ممکن نشد</translation>
    </message>
    <message id="rtNetworkHint">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>سرور DNS تونل و IPv6.</translation>
    </message>
    <message id="rtNoLocations">
        <source>No locations yet</source>
        <translation>هنوز مکانی وجود ندارد</translation>
    </message>
    <message id="rtNoMatches">
        <source>Nothing matches your search</source>
        <translation>موردی پیدا نشد</translation>
    </message>
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>هنوز قانونی وجود ندارد. با «+ قانون» می‌توانید ترافیک یک دامنه را مستقیم و بدون عبور از وی‌پی‌ان بفرستید.</translation>
    </message>
    <message id="rtPickHint">
        <source>Choose a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>یک کشور انتخاب کنید تا یک سرور سریع برایتان پیدا کنیم. برای انتخاب دستی، فهرست آن را باز کنید.</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Choose a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>یک کشور انتخاب کنید تا یک سرور سریع برایتان پیدا کنیم. برای انتخاب دستی، فهرست آن را باز کنید (ویژهٔ اشتراک Pro).</translation>
    </message>
    <message id="rtPinging">
        <source>Pinging…</source>
        <translation>در حال پینگ…</translation>
    </message>
    <message id="rtRecommended">
        <source>· recommended</source>
        <translation>· پیشنهادی</translation>
    </message>
    <message id="rtRefreshPings">
        <source>Refresh pings</source>
        <translation>به‌روزرسانی پینگ‌ها</translation>
    </message>
    <message id="rtRemoveFavorite">
        <source>Remove from favorites</source>
        <translation>حذف از علاقه‌مندی‌ها</translation>
    </message>
    <message id="rtRules">
        <source>Rules</source>
        <translation>قوانین</translation>
    </message>
    <message id="rtSearchHint">
        <source>Search countries, cities, servers</source>
        <translation>جستجوی کشور، شهر یا سرور</translation>
    </message>
    <message id="rtShowServers">
        <source>Show servers</source>
        <translation>نمایش سرورها</translation>
    </message>
    <message id="rtTabLocations">
        <source>Locations</source>
        <translation>مکان‌ها</translation>
    </message>
    <message id="rtTabPolicies">
        <source>Policies</source>
        <translation>سیاست‌ها</translation>
    </message>
    <message id="rtTrafficRulesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <extracomment>Follows rtTrafficRulesTitle ("Traffic rules. ", bold) on the same line of the Policies view's explanation card; nothing comes after it. VPN, direct and blocked are the verdicts a rule can give; "auto" means the rest is decided automatically.</extracomment>
        <translation>اینکه چه ترافیکی از وی‌پی‌ان برود، مستقیم برود یا مسدود شود. بقیه خودکار تعیین می‌شود.</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
        <extracomment>Bold start of the explanation card of the Policies view; rtTrafficRulesBody follows on the same line in regular type, so end it as your language runs on into the next sentence (the English ends with a space). Nothing comes before it.</extracomment>
        <translation>قوانین ترافیک. </translation>
    </message>
    <message id="rtVerdictVpn">
        <source>VPN</source>
        <translation>وی‌پی‌ان</translation>
    </message>
    <message id="rtViaVpn">
        <source>via VPN</source>
        <translation>از طریق وی‌پی‌ان</translation>
    </message>
    <message id="rtWePickFastest">
        <source>We pick the fastest node</source>
        <translation>سریع‌ترین سرور را برایتان انتخاب می‌کنیم</translation>
    </message>
    <message id="ruleAppliedLive">
        <source>Rule applied</source>
        <translation>قانون اعمال شد</translation>
    </message>
    <message id="countryAE">
        <source>UAE</source>
        <translation>امارات متحده عربی</translation>
    </message>
    <message id="countryAM">
        <source>Armenia</source>
        <translation>ارمنستان</translation>
    </message>
    <message id="countryAR">
        <source>Argentina</source>
        <translation>آرژانتین</translation>
    </message>
    <message id="countryAT">
        <source>Austria</source>
        <translation>اتریش</translation>
    </message>
    <message id="countryAU">
        <source>Australia</source>
        <translation>استرالیا</translation>
    </message>
    <message id="countryAZ">
        <source>Azerbaijan</source>
        <translation>جمهوری آذربایجان</translation>
    </message>
    <message id="countryBE">
        <source>Belgium</source>
        <translation>بلژیک</translation>
    </message>
    <message id="countryBG">
        <source>Bulgaria</source>
        <translation>بلغارستان</translation>
    </message>
    <message id="countryBR">
        <source>Brazil</source>
        <translation>برزیل</translation>
    </message>
    <message id="countryBY">
        <source>Belarus</source>
        <translation>بلاروس</translation>
    </message>
    <message id="countryCA">
        <source>Canada</source>
        <translation>کانادا</translation>
    </message>
    <message id="countryCH">
        <source>Switzerland</source>
        <translation>سوئیس</translation>
    </message>
    <message id="countryCL">
        <source>Chile</source>
        <translation>شیلی</translation>
    </message>
    <message id="countryCO">
        <source>Colombia</source>
        <translation>کلمبیا</translation>
    </message>
    <message id="countryCZ">
        <source>Czechia</source>
        <translation>چک</translation>
    </message>
    <message id="countryDE">
        <source>Germany</source>
        <translation>آلمان</translation>
    </message>
    <message id="countryDK">
        <source>Denmark</source>
        <translation>دانمارک</translation>
    </message>
    <message id="countryEE">
        <source>Estonia</source>
        <translation>استونی</translation>
    </message>
    <message id="countryEG">
        <source>Egypt</source>
        <translation>مصر</translation>
    </message>
    <message id="countryES">
        <source>Spain</source>
        <translation>اسپانیا</translation>
    </message>
    <message id="countryFI">
        <source>Finland</source>
        <translation>فنلاند</translation>
    </message>
    <message id="countryFR">
        <source>France</source>
        <translation>فرانسه</translation>
    </message>
    <message id="countryGB">
        <source>United Kingdom</source>
        <translation>بریتانیا</translation>
    </message>
    <message id="countryGE">
        <source>Georgia</source>
        <translation>گرجستان</translation>
    </message>
    <message id="countryGR">
        <source>Greece</source>
        <translation>یونان</translation>
    </message>
    <message id="countryHK">
        <source>Hong Kong</source>
        <translation>هنگ کنگ</translation>
    </message>
    <message id="countryHR">
        <source>Croatia</source>
        <translation>کرواسی</translation>
    </message>
    <message id="countryHU">
        <source>Hungary</source>
        <translation>مجارستان</translation>
    </message>
    <message id="countryID">
        <source>Indonesia</source>
        <translation>اندونزی</translation>
    </message>
    <message id="countryIE">
        <source>Ireland</source>
        <translation>ایرلند</translation>
    </message>
    <message id="countryIL">
        <source>Israel</source>
        <translation>اسرائیل</translation>
    </message>
    <message id="countryIN">
        <source>India</source>
        <translation>هند</translation>
    </message>
    <message id="countryIR">
        <source>Iran</source>
        <translation>ایران</translation>
    </message>
    <message id="countryIT">
        <source>Italy</source>
        <translation>ایتالیا</translation>
    </message>
    <message id="countryJP">
        <source>Japan</source>
        <translation>ژاپن</translation>
    </message>
    <message id="countryKR">
        <source>South Korea</source>
        <translation>کره جنوبی</translation>
    </message>
    <message id="countryKZ">
        <source>Kazakhstan</source>
        <translation>قزاقستان</translation>
    </message>
    <message id="countryLT">
        <source>Lithuania</source>
        <translation>لیتوانی</translation>
    </message>
    <message id="countryLU">
        <source>Luxembourg</source>
        <translation>لوکزامبورگ</translation>
    </message>
    <message id="countryLV">
        <source>Latvia</source>
        <translation>لتونی</translation>
    </message>
    <message id="countryMD">
        <source>Moldova</source>
        <translation>مولداوی</translation>
    </message>
    <message id="countryMX">
        <source>Mexico</source>
        <translation>مکزیک</translation>
    </message>
    <message id="countryMY">
        <source>Malaysia</source>
        <translation>مالزی</translation>
    </message>
    <message id="countryNL">
        <source>Netherlands</source>
        <translation>هلند</translation>
    </message>
    <message id="countryNO">
        <source>Norway</source>
        <translation>نروژ</translation>
    </message>
    <message id="countryNZ">
        <source>New Zealand</source>
        <translation>نیوزیلند</translation>
    </message>
    <message id="countryPH">
        <source>Philippines</source>
        <translation>فیلیپین</translation>
    </message>
    <message id="countryPL">
        <source>Poland</source>
        <translation>لهستان</translation>
    </message>
    <message id="countryPT">
        <source>Portugal</source>
        <translation>پرتغال</translation>
    </message>
    <message id="countryRO">
        <source>Romania</source>
        <translation>رومانی</translation>
    </message>
    <message id="countryRS">
        <source>Serbia</source>
        <translation>صربستان</translation>
    </message>
    <message id="countryRU">
        <source>Russia</source>
        <translation>روسیه</translation>
    </message>
    <message id="countrySA">
        <source>Saudi Arabia</source>
        <translation>عربستان سعودی</translation>
    </message>
    <message id="countrySE">
        <source>Sweden</source>
        <translation>سوئد</translation>
    </message>
    <message id="countrySG">
        <source>Singapore</source>
        <translation>سنگاپور</translation>
    </message>
    <message id="countrySI">
        <source>Slovenia</source>
        <translation>اسلوونی</translation>
    </message>
    <message id="countrySK">
        <source>Slovakia</source>
        <translation>اسلواکی</translation>
    </message>
    <message id="countryTH">
        <source>Thailand</source>
        <translation>تایلند</translation>
    </message>
    <message id="countryTR">
        <source>Turkey</source>
        <translation>ترکیه</translation>
    </message>
    <message id="countryTW">
        <source>Taiwan</source>
        <translation>تایوان</translation>
    </message>
    <message id="countryUA">
        <source>Ukraine</source>
        <translation>اوکراین</translation>
    </message>
    <message id="countryUS">
        <source>United States</source>
        <translation>ایالات متحده</translation>
    </message>
    <message id="countryVN">
        <source>Vietnam</source>
        <translation>ویتنام</translation>
    </message>
    <message id="countryZA">
        <source>South Africa</source>
        <translation>آفریقای جنوبی</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>درباره</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>پیشرفته</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>ظاهر</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>اتصال خودکار</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>اتصال خودکار هنگام اجرای برنامه</translation>
    </message>
    <message id="autostart">
        <source>Start with Windows</source>
        <translation>اجرا همراه با ویندوز</translation>
    </message>
    <message id="autostartDesc">
        <source>Start Korvan when you sign in to Windows</source>
        <translation>اجرای Korvan هنگام ورود به ویندوز</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>اتصال</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>عیب‌یابی</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>غیرفعال کردن IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>پروکسی SOCKS فقط با IPv4 کار می‌کند؛ بدون این گزینه، ترافیک IPv6 بیرون از تونل نشت می‌کند</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>برای تغییر این گزینه، اتصال تونل را قطع کنید</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>‏DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>‏AdGuard (94.140.14.14)‎ — مسدودسازی تبلیغات و ردیاب‌ها</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>‏Cloudflare (1.1.1.1)‎</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>سفارشی</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>آدرس IP، مثلاً 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>سرور DNS برای ترجمهٔ نام دامنه‌ها</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>‏Google (8.8.8.8)‎</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>‏Quad9 (9.9.9.9)‎ — فیلتر بدافزار</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>اثر انگشت TLS</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>خودکار (مطابق مجموعهٔ سرورها)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>تعیین اجباری اثر انگشت مرورگر</translation>
    </message>
    <message id="helpAppLockBody">
        <source>Requires a PIN or Windows Hello to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you.</source>
        <translation>برای باز کردن Korvan و دسترسی به سرورهایتان، پین یا Windows Hello لازم می‌شود؛ بنابراین کسی که به دستگاه شما دسترسی فیزیکی دارد نمی‌تواند به‌جای شما وی‌پی‌ان را روشن کند.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Enable on shared devices or when you want a second factor before connecting to a sensitive server.</source>
        <translation>در دستگاه‌های مشترک، یا وقتی می‌خواهید پیش از اتصال به یک سرور حساس یک مرحلهٔ تأیید دوم داشته باشید، آن را فعال کنید.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>When enabled, Korvan connects to your last server automatically as soon as the app starts. Otherwise you click Connect manually each time.</source>
        <translation>اگر فعال باشد، Korvan به‌محض اجرای برنامه به‌طور خودکار به آخرین سرورتان وصل می‌شود. در غیر این صورت، هر بار باید خودتان دکمهٔ اتصال را بزنید.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn on if you always want VPN active. Turn off if you start the app to control sessions manually.</source>
        <translation>اگر می‌خواهید وی‌پی‌ان همیشه فعال باشد، آن را روشن کنید. اگر برنامه را باز می‌کنید تا اتصال‌ها را خودتان کنترل کنید، خاموشش کنید.</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Launches Korvan in the background when your computer boots, so the tunnel is ready before you open any apps.</source>
        <translation>با روشن شدن رایانه، Korvan را در پس‌زمینه اجرا می‌کند تا تونل پیش از باز کردن هر برنامه‌ای آماده باشد.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Enable on a personal device you always want protected. Disable on shared/work machines.</source>
        <translation>روی دستگاه شخصی‌ای که می‌خواهید همیشه محافظت شود، آن را فعال کنید. روی رایانه‌های مشترک یا کاری، غیرفعالش کنید.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>Turns IPv6 off system-wide while the tunnel runs. The tunnel is IPv4-only, so IPv6 traffic would otherwise leak around it via Happy Eyeballs / WebRTC.</source>
        <translation>تا وقتی تونل فعال است، IPv6 را در کل سیستم خاموش می‌کند. تونل فقط از IPv4 پشتیبانی می‌کند و بدون این کار، ترافیک IPv6 از طریق Happy Eyeballs / WebRTC بیرون از تونل نشت می‌کند.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep enabled (default). Disable only if you're on an IPv6-only network and accept the leak risk.</source>
        <translation>روشن بماند (پیش‌فرض). فقط اگر در شبکه‌ای هستید که تنها IPv6 دارد و خطر نشت را می‌پذیرید، آن را خاموش کنید.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns domain names like example.com into IP addresses. Different providers have different speeds, privacy policies, and blocking behaviour.</source>
        <translation>کار DNS تبدیل نام دامنه‌هایی مانند example.com به آدرس IP است. ارائه‌دهندگان مختلف از نظر سرعت، سیاست حفظ حریم خصوصی و نحوهٔ مسدودسازی با هم فرق دارند.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Cloudflare/Google for speed; Quad9 for malware blocking; AdGuard for ads + trackers; Custom if you have your own resolver.</source>
        <translation>برای سرعت، Cloudflare یا Google؛ برای مسدودسازی بدافزار، Quad9؛ برای تبلیغات و ردیاب‌ها، AdGuard؛ و اگر سرور DNS خودتان را دارید، «سفارشی».</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>Blocks new outgoing connections from this app while the tunnel is down. In TUN mode the virtual interface stays up so apps keep routing into a dead tunnel and packets drop. No system mutation — clean rollback.</source>
        <translation>تا وقتی تونل قطع است، اتصال‌های خروجی جدید این برنامه را مسدود می‌کند. در حالت TUN، رابط مجازی فعال می‌ماند؛ پس برنامه‌ها همچنان ترافیک را به تونلِ قطع‌شده می‌فرستند و بسته‌ها دور ریخته می‌شوند. هیچ تغییری در تنظیمات سیستم ایجاد نمی‌شود — بازگشت به حالت قبل بی‌دردسر است.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Keep on for protection during the brief reconnect windows. Most users should always have this enabled.</source>
        <translation>برای محافظت در لحظه‌های کوتاهِ اتصال دوباره، آن را روشن نگه دارید. بیشتر کاربران بهتر است همیشه این گزینه را فعال داشته باشند.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>Engages a system-level firewall (the Windows Filtering Platform) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator rights.</source>
        <translation>یک فایروال در سطح سیستم (پلتفرم فیلترینگ ویندوز) را فعال می‌کند که همهٔ بسته‌های خروجی را مسدود می‌کند، به‌جز بسته‌هایی که به سرور لبهٔ وی‌پی‌ان، شبکهٔ محلی شما و سرور DNS انتخاب‌شده می‌روند. حتی اگر برنامه از کار بیفتد برقرار می‌ماند؛ به دسترسی مدیر سیستم نیاز دارد.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Enable for the strongest leak protection — useful with P2P/torrent clients, raw-socket apps, or any app that ignores system proxy settings. Disabled by default because a stuck firewall would leave you offline.</source>
        <translation>برای قوی‌ترین محافظت در برابر نشت، آن را فعال کنید — مناسب برای برنامه‌های P2P/تورنت، برنامه‌هایی که از سوکت خام (raw socket) استفاده می‌کنند یا هر برنامه‌ای که تنظیمات پروکسی سیستم را نادیده می‌گیرد. به‌طور پیش‌فرض غیرفعال است، چون اگر فایروال گیر کند، اتصال شما به اینترنت قطع می‌ماند.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Korvan mimics a real browser's TLS ClientHello so the tunnel looks like normal HTTPS to deep packet inspection. By default we match Chrome; you can pin a specific browser/version override.</source>
        <translation>برنامهٔ Korvan پیام TLS ClientHello یک مرورگر واقعی را تقلید می‌کند تا تونل در بازرسی عمیق بسته‌ها (DPI) شبیه ترافیک عادی HTTPS به نظر برسد. به‌طور پیش‌فرض از الگوی Chrome پیروی می‌کنیم؛ می‌توانید مرورگر یا نسخهٔ مشخصی را به‌طور ثابت تعیین کنید.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Leave on default. Override only if you suspect specific DPI middleboxes are fingerprinting our Chrome shape.</source>
        <translation>روی پیش‌فرض بماند. فقط اگر گمان می‌کنید تجهیزات DPI خاصی الگوی Chrome ما را شناسایی می‌کنند، آن را تغییر دهید.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>TUN mode routes every app's traffic through the tunnel via a virtual network interface. SOCKS5 mode only routes apps that explicitly support a SOCKS proxy (typically browsers).</source>
        <translation>در حالت TUN، ترافیک همهٔ برنامه‌ها از طریق یک رابط شبکهٔ مجازی از تونل عبور می‌کند. در حالت SOCKS5 فقط برنامه‌هایی از تونل عبور می‌کنند که صراحتاً از پروکسی SOCKS پشتیبانی کنند (معمولاً مرورگرها).</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Leave on TUN unless you specifically want only certain apps tunneled and they support SOCKS5.</source>
        <translation>روی TUN بماند، مگر اینکه بخواهید فقط برنامه‌های خاصی از تونل عبور کنند و آن برنامه‌ها از SOCKS5 پشتیبانی کنند.</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>چه زمانی فعال شود</translation>
    </message>
    <message id="helpButtonName">
        <source>Help: %1</source>
        <extracomment>Accessible name of the help button beside a setting; %1 is the setting's name.</extracomment>
        <translation>راهنما: %1</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>کیل سوییچ</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>مسدود کردن ترافیک در صورت قطع شدن تونل</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>زبان</translation>
    </message>
    <message id="languageSystem">
        <source>System</source>
        <extracomment>Language tile and picker: the choice that follows the operating system's language.</extracomment>
        <translation>سیستم</translation>
    </message>
    <message id="licenses">
        <source>Licenses</source>
        <translation>مجوزهای نرم‌افزار</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>شبکه</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>کیل سوییچ سیستمی</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows firewall rules block all non-tunnel traffic (administrator rights required)</source>
        <translation>قوانین فایروال ویندوز همهٔ ترافیک خارج از تونل را مسدود می‌کنند (نیاز به دسترسی مدیر سیستم)</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>پوسته</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>خودکار</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>تیره</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>روشن</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>نسخه</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>حالت وی‌پی‌ان</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>عبور همهٔ ترافیک سیستم از تونل</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Korvan reconnects to your last-used server as soon as you launch the app.</source>
        <translation>اگر فعال باشد، Korvan به‌محض اجرای برنامه دوباره به آخرین سروری که استفاده کرده‌اید وصل می‌شود.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I'll click Connect myself</source>
        <translation>خیر — خودم دکمهٔ اتصال را می‌زنم</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Korvan opens?</source>
        <translation>هنگام باز شدن Korvan، به‌طور خودکار وصل شود؟</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>بله — هنگام اجرا وصل شود</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Korvan will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>برنامهٔ Korvan در پس‌زمینه اجرا می‌شود و بی‌آنکه لازم باشد بازش کنید، دوباره به آخرین سرورتان وصل می‌شود.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I'll launch it manually</source>
        <translation>خیر — خودم آن را اجرا می‌کنم</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Korvan when your computer starts?</source>
        <translation>با روشن شدن رایانه، Korvan اجرا شود؟</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>بله — همراه با روشن شدن سیستم اجرا شود</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>قبلی</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>‏AdGuard — مسدودسازی تبلیغات و ردیاب‌ها</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>کار DNS تبدیل نام‌ها به آدرس IP است. ارائه‌دهندگان مختلف از نظر حریم خصوصی و نحوهٔ مسدودسازی با هم فرق دارند. هر زمان بخواهید می‌توانید این را تغییر دهید.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>‏Cloudflare — سریع، بدون لاگ</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>‏Google — بیشترین سازگاری</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>‏Quad9 — مسدودسازی بدافزار و فیشینگ</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>یک ارائه‌دهندهٔ DNS انتخاب کنید</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>تنظیمات شما ذخیره شد. هر زمان بخواهید می‌توانید این دستیار را از صفحهٔ اصلی دوباره اجرا کنید.</translation>
    </message>
    <message id="wizardDoneApply">
        <source>Select Done to apply these settings. You can re-run this assistant any time from the main screen.</source>
        <translation>برای اعمال این تنظیمات «پایان» را بزنید. هر زمان می‌توانید این دستیار را از صفحهٔ اصلی دوباره اجرا کنید.</translation>
    </message>
    <message id="wizardDoneNothing">
        <source>You skipped every question, so nothing will change. You can re-run this assistant any time from the main screen.</source>
        <translation>از همهٔ پرسش‌ها گذشتید، پس چیزی تغییر نمی‌کند. هر زمان می‌توانید این دستیار را از صفحهٔ اصلی دوباره اجرا کنید.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>همه‌چیز آماده است</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We'll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>امن‌ترین تنظیمات پیش‌فرض را متناسب با محیط شما انتخاب می‌کنیم. همیشه می‌توانید بعداً آن‌ها را در «تنظیمات» تغییر دهید.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>روسیه، ایران، چین یا منطقهٔ دیگری با محدودیت اینترنت</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables the system kill switch and disables IPv6 for extra leak protection.</source>
        <translation>کیل سوییچ سیستمی را فعال و IPv6 را غیرفعال می‌کند تا در برابر نشت، محافظت بیشتری داشته باشید.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>هر جای دیگر</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>از تنظیمات پیش‌فرض متعادل استفاده می‌کند.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>از این وی‌پی‌ان کجا استفاده می‌کنید؟</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>رد شدن</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>مرحلهٔ %1 از %2</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. The kill switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>در شبکه‌های عمومی ممکن است ترافیک شما شنود شود. کیل سوییچ به‌محض قطع شدن تونل، ترافیک برنامه‌ها را مسدود می‌کند تا در زمان اتصال دوباره چیزی نشت نکند.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>خیر — خاموش بماند</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>اغلب از وای‌فای عمومی وصل می‌شوید؟</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable the kill switch</source>
        <translation>بله — کیل سوییچ فعال شود</translation>
    </message>
    <message id="logsNotFound">
        <source>No log file found at:
%1</source>
        <extracomment>Log viewer, shown centred when there is no core log; %1 is the path looked at, empty when the data folder is unknown.</extracomment>
        <translation>فایل لاگ در این مسیر پیدا نشد:
%1</translation>
    </message>
    <message id="logsFileEmpty">
        <source>The log is empty.</source>
        <extracomment>Log viewer, shown centred when the core log exists but holds no line (after Clear).</extracomment>
        <translation>گزارش خالی است.</translation>
    </message>
    <message id="logsReadError">
        <source>Error reading logs: %1</source>
        <extracomment>Log viewer, shown in place of the log when it cannot be read; %1 is the system's reason.</extracomment>
        <translation>خطا در خواندن لاگ‌ها: %1</translation>
    </message>
    <message id="logsRefresh">
        <source>Refresh</source>
        <extracomment>Log viewer, the tooltip of the button that reads the log again.</extracomment>
        <translation>بازخوانی</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>این ایمیل قبلاً ثبت شده است</translation>
    </message>
    <message id="errDeviceLimit">
        <source>This device already has an account. Sign in to it instead.</source>
        <translation>این دستگاه از قبل یک حساب دارد. به‌جای ساخت حساب جدید، وارد همان حساب شوید.</translation>
    </message>
    <message id="errHandoffExpired">
        <source>This code has expired or was already used. Ask the bot for a new one.</source>
        <translation>این کد منقضی شده یا قبلاً استفاده شده است. از ربات یک کد جدید بخواهید.</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>ایمیل یا رمز عبور اشتباه است.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <translation>ورود ناموفق بود: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can't reach the server. Check your connection.</source>
        <translation>دسترسی به سرور ممکن نیست. اتصال اینترنت خود را بررسی کنید.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>خطای سرور. لطفاً چند لحظهٔ دیگر دوباره تلاش کنید.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>سرور در دسترس نیست — اتصال اینترنت خود را بررسی کنید.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>نشست منقضی شد. دوباره وارد شوید.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>مشکلی پیش آمد. لطفاً دوباره تلاش کنید.</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>پنهان کردن رمز عبور</translation>
    </message>
    <message id="keyringSignInAnyway">
        <source>Sign in anyway</source>
        <translation>به هر حال وارد شوید</translation>
    </message>
    <message id="keyringWaiting">
        <source>Waiting for the system keyring…</source>
        <translation>در انتظار دسته‌کلید سیستم…</translation>
    </message>
    <message id="lgEmailInvalid"><source>Enter a valid email address</source><translation>یک نشانی ایمیل معتبر وارد کنید</translation></message>
    <message id="lgFieldRequired"><source>Required</source><translation>الزامی</translation></message>
    <message id="lgGoogleSignInFailed">
        <source>Couldn't sign in with Google</source>
        <translation>ورود با Google ممکن نشد</translation>
    </message>
    <message id="lgOtherWays">
        <source>Other ways</source>
        <translation>روش‌های دیگر</translation>
    </message>
    <message id="lgPassphrase">
        <source>Passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="lgScanQr">
        <source>Scan QR</source>
        <translation>اسکن QR</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>رمز عبور باید دست‌کم 8 کاراکتر باشد</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>نمایش رمز عبور</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>ورود</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>یا</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>ایجاد حساب</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>ورود</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>ثبت‌نام</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>شماره حساب و عبارت عبور کپی شد</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>کپی هر دو</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>ذخیره به‌صورت فایل</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Korvan — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen.</source>
        <translation>حساب ناشناس Korvan

شماره حساب: %1
عبارت عبور: %2

این فایل را در جای امنی نگه دارید. اگر هر یک از این دو را گم کنید، راهی برای بازیابی وجود ندارد. برای ورود، در صفحهٔ ورود گزینهٔ «ورود با عبارت عبور» را انتخاب کنید.</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <translation>در %1 ذخیره شد</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <translation>ذخیرهٔ فایل ممکن نشد: %1</translation>
    </message>
    <message id="pliIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>شماره حساب و عبارت عبور خود را وارد کنید.</translation>
    </message>
    <message id="pliInvalidCredentials">
        <source>Invalid number or passphrase</source>
        <translation>شماره حساب یا عبارت عبور نامعتبر است</translation>
    </message>
    <message id="pliLoginFailed">
        <source>Sign-in failed (%1)</source>
        <translation>ورود ناموفق بود (%1)</translation>
    </message>
    <message id="pliTitle">
        <source>Sign in with passphrase</source>
        <translation>ورود با عبارت عبور</translation>
    </message>
    <message id="psuAccountNumber">
        <source>Account number</source>
        <translation>شماره حساب</translation>
    </message>
    <message id="psuAppBarTitle">
        <source>Anonymous account</source>
        <translation>حساب ناشناس</translation>
    </message>
    <message id="psuContinue">
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message id="psuErrorDeviceLimit">
        <source>This device already has an account — sign in to it.</source>
        <translation>این دستگاه از قبل یک حساب دارد — وارد همان حساب شوید.</translation>
    </message>
    <message id="psuErrorGeneric">
        <source>Failed to create account (%1)</source>
        <translation>ایجاد حساب ناموفق بود (%1)</translation>
    </message>
    <message id="psuErrorNetwork">
        <source>No connection to the server</source>
        <translation>اتصال به سرور برقرار نیست</translation>
    </message>
    <message id="psuErrorServer">
        <source>Server error, please try again later</source>
        <translation>خطای سرور؛ لطفاً بعداً دوباره تلاش کنید</translation>
    </message>
    <message id="psuErrorServerUrlMissing">
        <source>Server is not configured</source>
        <translation>سرور پیکربندی نشده است</translation>
    </message>
    <message id="psuGenerate">
        <source>Generate</source>
        <translation>تولید</translation>
    </message>
    <message id="psuIntroBody">
        <source>We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity.</source>
        <translation>شماره حساب و یک عبارت عبور 5 کلمه‌ای برایتان تولید می‌کنیم. بدون ایمیل، بدون شماره تلفن و بدون هیچ ارتباطی با هویت شما.</translation>
    </message>
    <message id="psuIntroTitle">
        <source>Create an anonymous account</source>
        <translation>ایجاد حساب ناشناس</translation>
    </message>
    <message id="psuIntroWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel.</source>
        <translation>اگر عبارت عبور را گم کنید، دسترسی‌تان را از دست می‌دهید. هیچ راهی برای بازیابی وجود ندارد. می‌توانید بعداً یک ایمیل را به‌عنوان راه پشتیبان به حساب پیوند دهید.</translation>
    </message>
    <message id="psuPassphrase">
        <source>Passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="psuSavedCheckbox">
        <source>I have saved the account number and passphrase in a safe place</source>
        <translation>شماره حساب و عبارت عبور را در جای امنی ذخیره کرده‌ام</translation>
    </message>
    <message id="psuSaveHeadline">
        <source>SAVE THIS INFORMATION</source>
        <translation>این اطلاعات را ذخیره کنید</translation>
    </message>
    <message id="psuSaveSubtitle">
        <source>This is the only time you will see them.</source>
        <translation>این تنها باری است که آن‌ها را می‌بینید.</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access.</source>
        <translation>دستگاهی می‌خواهد وارد حساب شما شود. فقط اگر خودتان این کار را شروع کرده‌اید تأیید کنید — کد QR شخص دیگری ممکن است به او دسترسی بدهد.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>تأیید</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>ورود تأیید شود؟</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>برای تأیید ورود با QR، ابتدا در این دستگاه وارد شوید</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn't ask another device to sign in just now, cancel.</source>
        <translation>اگر همین حالا از دستگاه دیگری درخواست ورود نداده‌اید، لغو کنید.</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>ورود تأیید شد</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <translation>تا %1 ثانیهٔ دیگر منقضی می‌شود</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>اتصال اینترنت خود را بررسی کنید و دوباره تلاش کنید.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn't start QR sign-in</source>
        <translation>شروع ورود با QR ممکن نشد</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>مهلت این کد تمام شد. یک کد جدید بسازید و آن را با دستگاه دیگرتان اسکن کنید.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>کد QR منقضی شد</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you're already signed in, scan this code to sign this device in.</source>
        <translation>با گوشی‌ای که در آن وارد حساب شده‌اید، این کد را اسکن کنید تا این دستگاه وارد شود.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>کد QR جدید</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>این کد QR برای دستگاه دیگری صادر شده است. همین‌جا یک کد جدید بسازید و دوباره تلاش کنید.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>ورود رد شد</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>ورود با QR</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>بازگشت به صفحهٔ ورود</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn't have QR sign-in enabled. Use email and password instead.</source>
        <translation>ورود با QR روی این سرور فعال نیست. به‌جای آن از ایمیل و رمز عبور استفاده کنید.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>ورود با QR در دسترس نیست</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>در انتظار تأیید…</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Korvan QR code</source>
        <translation>دوربین را به سمت کد QR برنامهٔ Korvan بگیرید</translation>
    </message>
    <message id="accAccountId">
        <source>Account ID</source>
        <translation>شناسهٔ حساب</translation>
    </message>
    <message id="accAccountLabel">
        <source>Account %1</source>
        <translation>حساب %1</translation>
    </message>
    <message id="accCallSupportNumber">
        <source>Give this number when contacting support</source>
        <translation>هنگام تماس با پشتیبانی، این شماره را اعلام کنید</translation>
    </message>
    <message id="accLinkedMethods">
        <source>Linked: %1</source>
        <translation>پیوندشده: %1</translation>
    </message>
    <message id="accManageLoginMethods">
        <source>Manage login methods</source>
        <translation>مدیریت روش‌های ورود</translation>
    </message>
    <message id="accNoLoginMethods">
        <source>No linked login methods</source>
        <translation>هیچ روش ورودی پیوند نشده است</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>حساب کاربری</translation>
    </message>
    <message id="accPassphrase">
        <source>passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="amActionFailed">
        <source>Action failed (%1)</source>
        <translation>عملیات ناموفق بود (%1)</translation>
    </message>
    <message id="amAuthError">
        <source>Authorization error: %1</source>
        <translation>خطای احراز هویت: %1</translation>
    </message>
    <message id="amDetachEmailBody">
        <source>Recovery by email will stop working. Make sure you still have at least one login method.</source>
        <translation>بازیابی از طریق ایمیل دیگر کار نخواهد کرد. مطمئن شوید هنوز دست‌کم یک روش ورود دیگر دارید.</translation>
    </message>
    <message id="amDetachEmailTitle">
        <source>Delete email and password?</source>
        <translation>ایمیل و رمز عبور حذف شود؟</translation>
    </message>
    <message id="amDetachPassphraseBody">
        <source>After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method.</source>
        <translation>پس از حذف، ورود با عبارت عبور دیگر ممکن نخواهد بود. مطمئن شوید هنوز دست‌کم یک روش ورود دیگر دارید.</translation>
    </message>
    <message id="amDetachPassphraseTitle">
        <source>Delete passphrase?</source>
        <translation>عبارت عبور حذف شود؟</translation>
    </message>
    <message id="amEmailDeleted">
        <source>Email deleted</source>
        <translation>ایمیل حذف شد</translation>
    </message>
    <message id="amEmailLabel">
        <source>Email</source>
        <translation>ایمیل</translation>
    </message>
    <message id="amEmailLinkedCheckInbox">
        <source>Email linked. Check your inbox to confirm.</source>
        <translation>ایمیل پیوند داده شد. برای تأیید، صندوق ورودی خود را بررسی کنید.</translation>
    </message>
    <message id="amEmailPassword">
        <source>Email + password</source>
        <translation>ایمیل + رمز عبور</translation>
    </message>
    <message id="amEmailTaken">
        <source>This email is already linked to another account</source>
        <translation>این ایمیل قبلاً به حساب دیگری پیوند داده شده است</translation>
    </message>
    <message id="amIntro">
        <source>Each account can have several login methods. At least one must always be linked.</source>
        <translation>هر حساب می‌تواند چند روش ورود داشته باشد. همیشه باید دست‌کم یک روش به حساب پیوند داشته باشد.</translation>
    </message>
    <message id="amInvalidEmail">
        <source>Enter a valid email</source>
        <translation>یک ایمیل معتبر وارد کنید</translation>
    </message>
    <message id="amIveSaved">
        <source>I've saved it</source>
        <translation>ذخیره کردم</translation>
    </message>
    <message id="amLastAuthMethod">
        <source>This is your only login method — link another one first</source>
        <translation>این تنها روش ورود شماست — ابتدا روش دیگری را پیوند دهید</translation>
    </message>
    <message id="amLink">
        <source>Link</source>
        <translation>پیوند دادن</translation>
    </message>
    <message id="amLinked">
        <source>Linked</source>
        <translation>پیوندشده</translation>
    </message>
    <message id="amLinkEmailTitle">
        <source>Link email</source>
        <translation>پیوند دادن ایمیل</translation>
    </message>
    <message id="amLinkViaGoogleSignin">
        <source>Link via the Google sign-in screen</source>
        <translation>پیوند از طریق صفحهٔ ورود Google</translation>
    </message>
    <message id="amPassphrase">
        <source>Passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="amPassphraseDeleted">
        <source>Passphrase deleted</source>
        <translation>عبارت عبور حذف شد</translation>
    </message>
    <message id="amPassphraseDisclosureBody">
        <source>This is the only time you will see it. Write it down somewhere safe.</source>
        <translation>این تنها باری است که آن را می‌بینید. آن را جایی امن یادداشت کنید.</translation>
    </message>
    <message id="amPasswordLabel">
        <source>Password</source>
        <translation>رمز عبور</translation>
    </message>
    <message id="amPasswordTooShort">
        <source>At least 8 characters</source>
        <translation>دست‌کم 8 کاراکتر</translation>
    </message>
    <message id="amSavePassphraseTitle">
        <source>Save the passphrase</source>
        <translation>عبارت عبور را ذخیره کنید</translation>
    </message>
    <message id="amTitle">
        <source>Login methods</source>
        <translation>روش‌های ورود</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete account</source>
        <translation>حذف حساب</translation>
    </message>
    <message id="deleteAccountConfirmBody">
        <source>Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it.</source>
        <translation>اطلاعات ورود، دستگاه‌ها و دسترسی شما به تونل برای همیشه از بین می‌رود و قابل بازیابی نیست. زمان باقی‌ماندهٔ اشتراک نیز از دست می‌رود. سوابق پرداخت فقط در مواردی نگهداری می‌شود که قانون الزام کند.</translation>
    </message>
    <message id="deleteAccountConfirmTitle">
        <source>Delete this account?</source>
        <translation>این حساب حذف شود؟</translation>
    </message>
    <message id="deleteAccountDesc">
        <source>Permanently, with no way back</source>
        <translation>برای همیشه و بدون راه بازگشت</translation>
    </message>
    <message id="deleteAccountFailed">
        <source>Could not delete the account. Nothing was changed — try again.</source>
        <translation>حذف حساب ممکن نشد. هیچ تغییری اعمال نشد — دوباره تلاش کنید.</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>خروج از حساب</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You'll need to sign in again to use the tunnel.</source>
        <translation>برای استفاده از تونل باید دوباره وارد شوید.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>از حساب خارج می‌شوید؟</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>همین حالا همگام‌سازی شد</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>همگام‌سازی ناموفق بود</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>در حال همگام‌سازی…</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>همگام‌سازی</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n دستگاه</numerusform>
        </translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>هنوز دستگاهی ثبت نشده — تونل را روشن کنید تا این دستگاه اینجا ثبت شود.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <translation>اطلاعات «%1» حذف می‌شود؛ در اتصال بعدی دوباره ثبت خواهد شد.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn't remove device</source>
        <translation>حذف دستگاه ممکن نشد</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>دستگاه حذف شد</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>این دستگاه حذف شود؟</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>دستگاه بی‌نام</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>دستگاه‌های من</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>دستگاه‌هایی که از طریق تونل متصل شده‌اند</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>نشست‌های فعال</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>ورودهای حسابتان را ببینید و به آن‌ها پایان دهید</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>افزودن نشست با اسکن QR</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>هنوز نشست فعالی وجود ندارد — در دستگاه دیگری وارد شوید تا اینجا نمایش داده شود.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <translation>‏«%1» در نخستین تلاش بعدی برای تمدید، پایان می‌یابد.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>پایان دادن</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn't end session</source>
        <translation>پایان دادن به نشست ممکن نشد</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>نشست پایان یافت</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>این نشست پایان یابد؟</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>نشست نامشخص</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>پیش از روشن شدن تونل، تأیید با اثر انگشت یا چهره لازم باشد.</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>تأیید بیومتریک هنگام اتصال</translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>با این حال ادامه دهید</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving.</source>
        <translation>هر کسی که به این دستگاه دسترسی داشته باشد می‌تواند ورودها را تأیید کند. برای اینکه پیش از تأیید، پین یا Windows Hello لازم باشد، در تنظیمات ← امنیت یک پین تعیین کنید.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn't enabled</source>
        <translation>قفل برنامه فعال نیست</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>قفل برنامه</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>درخواست پین برای باز کردن برنامه</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>فعال</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>باز کردن قفل با بیومتریک</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Windows Hello instead of typing the PIN</source>
        <translation>استفاده از Windows Hello به‌جای وارد کردن پین</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>در این دستگاه در دسترس نیست</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>تغییر پین</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>تعیین پین جدید 4 تا 6 رقمی</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>هر کسی که به دستگاه شما دسترسی داشته باشد می‌تواند برنامه را باز کند.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>غیرفعال کردن</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>قفل برنامه غیرفعال شود؟</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>پین را وارد کنید</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>پین را فراموش کرده‌اید؟</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You'll have to log back in to use the tunnel.</source>
        <translation>با این کار از حساب خارج می‌شوید و پین حذف می‌شود. برای استفاده از تونل باید دوباره وارد شوید.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>خروج و بازنشانی</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>قفل برنامه بازنشانی شود؟</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you'll need to sign out and back in — there's no remote recovery.</source>
        <translation>اگر پین را فراموش کنید، باید از حساب خارج شوید و دوباره وارد شوید — امکان بازیابی از راه دور وجود ندارد.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>قفل فوری</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>برای باز کردن دوباره، پین لازم است</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>پین تغییر کرد</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>برای تأیید، پین خود را دوباره وارد کنید.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don't match. Try again.</source>
        <translation>پین‌ها یکسان نیستند. دوباره تلاش کنید.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>تأیید پین</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>پین باید 4 تا 6 رقم باشد.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>Couldn't save the PIN. Try again.</source>
        <translation>ذخیرهٔ پین ممکن نشد. دوباره تلاش کنید.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4 تا 6 رقم.</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>قفل برنامه فعال شد</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>تعیین پین</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>زمان قفل شدن</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>پس از 15 دقیقه</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>پس از 1 دقیقه</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>پس از 5 دقیقه</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>When minimized or in the background</source>
        <translation>هنگام کوچک شدن پنجره یا رفتن به پس‌زمینه</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>فقط هنگام اجرای برنامه</translation>
    </message>
    <message id="lockResetFailed">
        <source>Couldn't remove the PIN. App lock is still on.</source>
        <translation>حذف پین ممکن نشد. قفل برنامه هنوز روشن است.</translation>
    </message>
    <message id="lockStorageUnavailable">
        <source>Secure storage can't be read, so the PIN can't be checked. Try again in a moment.</source>
        <translation>فضای ذخیره‌سازی امن خوانده نمی‌شود، پس پین بررسی نمی‌شود. کمی بعد دوباره تلاش کنید.</translation>
    </message>
    <message id="lockTooManyAttempts">
        <source>Too many attempts. Try again in %1.</source>
        <translation>تلاش‌ها بیش از حد بود. پس از %1 دوباره تلاش کنید.</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Korvan</source>
        <translation>باز کردن قفل Korvan</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>پین اشتباه است</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>امنیت</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>تست سرعت</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>پاک کردن سابقه</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>اندازه‌گیری سرعت انتقال داده از طریق تونل فعال</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>انجام شد</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>دانلود</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>سابقه</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>آماده</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>جیتر</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>تأخیر</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>رتبه‌بندی</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <extracomment>Unit of the latency and jitter figures in a speed-test result line ("Latency: 42ms" and "Jitter: 3.1ms", three spaces apart): the figure comes right before it, the next item or the end of the line after it. The unit alone, without a leading space.</extracomment>
        <translation>ms</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>هنوز تستی انجام نشده — یک تست در بالا اجرا کنید تا اینجا نمایش داده شود.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>هیچ سروری انتخاب نشده است</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>برای اجرای تست سرعت، به یک سرور وصل شوید</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>در حال اندازه‌گیری سرعت دانلود…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>در حال اندازه‌گیری تأخیر…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>در حال اندازه‌گیری سرعت آپلود…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>همهٔ سرورها</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>شروع</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>توقف</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>آپلود</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>تیکت‌های من</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>مشاهدهٔ درخواست‌های پشتیبانی و پاسخ‌ها</translation>
    </message>
    <message id="support">
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>ارسال به‌صورت ناشناس</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket</source>
        <translation>شناسهٔ حساب شما به این تیکت پیوست نمی‌شود. توجه: پشتیبانی نمی‌تواند به تیکت ناشناس پاسخ دهد</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>پیوست لاگ‌های اخیر</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>حدود 500 خط آخر فایل korvan.log به تیکت پیوست می‌شود. این خطوط فقط اطلاعات عیب‌یابی برنامه‌اند — نه سابقهٔ وب‌گردی یا ترافیک شبکهٔ شما — و اشتراک‌گذاری آن‌ها بی‌خطر است</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>دریافت کمک و ارسال لاگ‌ها به تیم پشتیبانی</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>چه کاری انجام می‌دادید؟ انتظار داشتید چه اتفاقی بیفتد؟</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>توضیحات</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>لطفاً مشکل را دست‌کم در چند کلمه شرح دهید</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn't submit the ticket. Please try again later.</source>
        <translation>ارسال تیکت ممکن نشد. لطفاً بعداً دوباره تلاش کنید.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>توضیح دهید چه مشکلی پیش آمده است. تیم پشتیبانی به ایمیلِ حساب شما پاسخ می‌دهد.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>تماس با پشتیبانی</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>ارسال</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>در حال ارسال…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>تیکت شما ثبت شد. پاسخ‌ها به ایمیلِ حساب شما فرستاده می‌شود.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <translation>تیکت شمارهٔ %1 ثبت شد. پاسخ‌ها به ایمیلِ حساب شما فرستاده می‌شود.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>تیکت دریافت شد</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>پرداخت / اشتراک</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>مشکل اتصال</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>نوع مشکل</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>موضوع دیگر</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>سیستم</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>شما</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>این تیکت بسته شده است. برای ادامه، تیکت جدیدی باز کنید.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>پاسخ خود را بنویسید…</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven't opened any tickets yet</source>
        <translation>هنوز هیچ تیکتی باز نکرده‌اید</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>ارسال</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn't send your reply. Please try again.</source>
        <translation>ارسال پاسخ ممکن نشد. لطفاً دوباره تلاش کنید.</translation>
    </message>
    <message id="ticketSending">
        <source>Sending…</source>
        <translation>در حال ارسال…</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn't load your tickets. Select Retry to try again.</source>
        <translation>بارگیری تیکت‌ها ممکن نشد. «تلاش دوباره» را بزنید.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>بسته</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>باز</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>در حال بررسی</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>حل‌شده</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <translation>نسخهٔ %1 در دسترس است</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Click to download the update</source>
        <translation>برای دانلود به‌روزرسانی، اینجا کلیک کنید</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn't check for updates</source>
        <translation>بررسی به‌روزرسانی ممکن نشد</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>بررسی به‌روزرسانی</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>بعداً</translation>
    </message>
    <message id="updateUpToDate">
        <source>You're on the latest version</source>
        <translation>از آخرین نسخه استفاده می‌کنید</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>کاربر ناشناس</translation>
    </message>
    <message id="referralCodeInvalidFormat">
        <source>An invite code is 4–32 characters: A–Z, 0–9, _ or -</source>
        <translation>کد دعوت باید 4 تا 32 کاراکتر و فقط شامل A–Z، 0–9، _ یا - باشد</translation>
    </message>
    <message id="referralCodeLabel">
        <source>Invite code</source>
        <translation>کد دعوت</translation>
    </message>
    <message id="referralCodeOptional">
        <source>Optional</source>
        <translation>اختیاری</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>کپی لینک</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>هنوز کسی را دعوت نکرده‌اید. لینک خود را به اشتراک بگذارید تا پاداش بگیرید.</translation>
    </message>
    <message id="referralHaveCode">
        <source>Have an invite code?</source>
        <translation>کد دعوت دارید؟</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>دوستانی که با لینک شما ثبت‌نام کنند تخفیف می‌گیرند و اگر بمانند، شما روز اشتراک هدیه می‌گیرید.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>دوستان دعوت‌شده</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>بارگیری اطلاعات دعوت ناموفق بود</translation>
    </message>
    <message id="referralPreviewDiscount">
        <source>Your friend gives you %1% off</source>
        <translation>با کد دعوت دوستتان %1 درصد تخفیف می‌گیرید</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message id="referralRewardDays" numerus="yes">
        <source>+%n days</source>
        <extracomment>Chip beside an invited friend: the subscription days you were granted for that friend.</extracomment>
        <translation>
            <numerusform>‏‎+%n روز</numerusform>
        </translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>اعطاشده</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>دعوت‌شده</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>در انتظار</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>دوستان دعوت‌شده و پاداش‌ها</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>آمار دعوت‌ها</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>آمار دعوت‌های من</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>لینک خود را به اشتراک بگذارید و روز اشتراک هدیه بگیرید</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>دعوت از دوستان</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>به تفکیک سرور</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>هنوز داده‌ای وجود ندارد — به یک سرور وصل شوید و بعداً دوباره سر بزنید.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 روز</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 روز</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 روز</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 روز</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>Usage card, plan with a limit: a line of its own under the progress bar, nothing before or after it. %1 is the amount left ("0.5 GB").</extracomment>
        <translation>باقی‌مانده: %1</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>ترافیک روزانه</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>ترافیک در طول زمان و به تفکیک سرور</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>مصرف</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>نامحدود</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>مصرف اشتراک</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>Usage card, unlimited plan: small text right after the amount used, which is a separate large figure before it ("1.2 GB"). %1 is the period, one of statsPeriod1d, statsPeriod7d, statsPeriod30d, statsPeriod90d ("7d"); English reads "1.2 GB in the last 7d". Nothing follows it.</extracomment>
        <translation>در %1 گذشته</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>Usage card, plan with a limit: small text right after the amount used, which is a separate large figure before it ("9.5 GB"). %1 is the limit ("10.0 GB"); English reads "9.5 GB of 10.0 GB". Nothing follows it.</extracomment>
        <translation>از %1</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <translation>%1 روز پیش</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>خطا</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <translation>%1 ساعت پیش</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>همین حالا</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <translation>%1 دقیقه پیش</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message id="deleteAccountConfirm">
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message id="referralRewardPending">
        <source>Pending</source>
        <translation>در انتظار</translation>
    </message>
    <message id="rtAuto">
        <source>Auto</source>
        <translation>خودکار</translation>
    </message>
    <message id="rtMs">
        <source>ms</source>
        <extracomment>Unit after a latency, following the number and a space ("42 ms"): the Ping value of the connect screen's server card and the ping chip of a server in the locations list. Nothing follows it.</extracomment>
        <translation>میلی‌ثانیه</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message id="speedTestPhaseError">
        <source>Test failed</source>
        <translation>تست ناموفق بود</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
    <message id="wizardFinish">
        <source>Done</source>
        <translation>پایان</translation>
    </message>
</context>
</TS>
