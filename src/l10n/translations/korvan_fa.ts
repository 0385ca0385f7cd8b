<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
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
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
        <translation>احراز هویت بیومتریک لغو شد. برای امتحان دوباره، «تلاش دوباره» را بزنید.</translation>
    </message>
    <message id="cnChange">
        <source>change ›</source>
        <translation>تغییر ›</translation>
    </message>
    <message id="cnChooseLocation">
        <source>Choose location</source>
        <translation>انتخاب مکان</translation>
    </message>
    <message id="cnCity">
        <source>City</source>
        <translation>شهر</translation>
    </message>
    <message id="cnExit">
        <source>Exit</source>
        <translation>خروجی</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>بدون لاگ</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <translation>ثبت می‌شود</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>پینگ</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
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
        <translation>در حال اتصال...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>قطع اتصال</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>در حال قطع اتصال...</translation>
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
        <translation>تا وقتی تونل قطع است، کیل سوییچ نمی‌گذارد ترافیک برنامه‌هایتان بیرون از تونل به اینترنت آزاد نشت کند. برای اینکه دوباره آنلاین شوید، یا به یک سرور وصل شوید یا کیل سوییچ را موقتاً غیرفعال کنید.</translation>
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
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Install the privileged helper and reconnect.</source>
        <translation>کیل سوییچ را روشن کرده‌اید، اما سیستم اجازهٔ فعال شدن آن را نداد؛ بنابراین ترافیک مسدود نمی‌شود. سرویس کمکی با دسترسی مدیر سیستم را نصب کنید و دوباره وصل شوید.</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>کیل سوییچ فعال نیست</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is disabled for Korvan. Open Settings → Apps → Korvan → Permissions → Network and turn it on.</source>
        <translation>دسترسی Korvan به شبکه غیرفعال است. به تنظیمات ← برنامه‌ها ← Korvan ← مجوزها ← شبکه بروید و آن را روشن کنید.</translation>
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
        <translation>سرور از کد QR وارد شد</translation>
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
    <message id="rtLaw">
        <source>law</source>
        <translation>قانون</translation>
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
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>هنوز قانونی وجود ندارد. با «+ قانون» می‌توانید ترافیک یک دامنه را مستقیم و بدون عبور از وی‌پی‌ان بفرستید.</translation>
    </message>
    <message id="rtPickHint">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>روی یک کشور بزنید تا یک سرور سریع برایتان انتخاب کنیم. برای انتخاب دستی، فهرست آن را باز کنید.</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>روی یک کشور بزنید تا یک سرور سریع برایتان انتخاب کنیم. برای انتخاب دستی، فهرست آن را باز کنید (ویژهٔ اشتراک Pro).</translation>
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
    <message id="rtRules">
        <source>Rules</source>
        <translation>قوانین</translation>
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
        <translation>اینکه چه ترافیکی از وی‌پی‌ان برود، مستقیم برود یا مسدود شود. بقیه خودکار تعیین می‌شود.</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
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
        <source>Start with system</source>
        <translation>اجرا همراه با سیستم</translation>
    </message>
    <message id="autostartDesc">
        <source>Launch the client on login/boot</source>
        <translation>اجرای برنامه هنگام ورود به سیستم یا روشن شدن رایانه</translation>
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
        <translation>پروکسی SOCKS فقط با IPv4 کار می‌کند؛ بدون این گزینه، ترافیک IPv6 از کنار تونل نشت می‌کند</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>برای تغییر این گزینه، اتصال تونل را قطع کنید</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — مسدودسازی تبلیغات و ردیاب‌ها</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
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
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — فیلتر بدافزار</translation>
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
        <source>Requires a PIN or biometric to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you.</source>
        <translation>برای باز کردن Korvan و دسترسی به سرورهایتان، پین یا تأیید بیومتریک لازم می‌شود؛ بنابراین کسی که به دستگاه شما دسترسی فیزیکی دارد نمی‌تواند به‌جای شما وی‌پی‌ان را روشن کند.</translation>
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
        <translation>تا وقتی تونل فعال است، IPv6 را در کل سیستم خاموش می‌کند. تونل فقط از IPv4 پشتیبانی می‌کند، وگرنه ترافیک IPv6 از طریق Happy Eyeballs / WebRTC از کنار آن نشت می‌کرد.</translation>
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
        <translation>تا وقتی تونل قطع است، اتصال‌های خروجی جدید این برنامه را مسدود می‌کند. در حالت TUN، رابط مجازی فعال می‌ماند؛ پس برنامه‌ها همچنان ترافیک را به تونلِ قطع‌شده می‌فرستند و بسته‌ها دور ریخته می‌شوند. هیچ تغییری در سیستم داده نمی‌شود — بازگشت کامل و تمیز.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Keep on for protection during the brief reconnect windows. Most users should always have this enabled.</source>
        <translation>برای محافظت در فاصله‌های کوتاهِ اتصال دوباره، آن را روشن نگه دارید. بیشتر کاربران بهتر است همیشه این گزینه را فعال داشته باشند.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>Engages a system-level firewall (pfctl on macOS) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator password.</source>
        <translation>یک فایروال در سطح سیستم (pfctl در macOS) را فعال می‌کند که همهٔ بسته‌های خروجی را مسدود می‌کند، به‌جز بسته‌هایی که به سرور لبهٔ وی‌پی‌ان، شبکهٔ محلی شما و سرور DNS انتخاب‌شده می‌روند. حتی اگر برنامه از کار بیفتد برقرار می‌ماند؛ به رمز عبور مدیر سیستم نیاز دارد.</translation>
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
        <source>pfctl firewall blocks all non-tunnel traffic (root required)</source>
        <translation>فایروال pfctl همهٔ ترافیک خارج از تونل را مسدود می‌کند (نیاز به دسترسی root)</translation>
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
        <translation>نه — خودم دکمهٔ اتصال را می‌زنم</translation>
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
        <translation>نه — خودم آن را اجرا می‌کنم</translation>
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
        <translation>AdGuard — مسدودسازی تبلیغات و ردیاب‌ها</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>کار DNS تبدیل نام‌ها به آدرس IP است. ارائه‌دهندگان مختلف از نظر حریم خصوصی و نحوهٔ مسدودسازی با هم فرق دارند. هر زمان بخواهید می‌توانید این را تغییر دهید.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — سریع، بدون لاگ</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — بیشترین سازگاری</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — مسدودسازی بدافزار و فیشینگ</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>یک ارائه‌دهندهٔ DNS انتخاب کنید</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>تنظیمات شما ذخیره شد. هر زمان بخواهید می‌توانید این دستیار را از صفحهٔ اصلی دوباره اجرا کنید.</translation>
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
        <source>Enables System Kill Switch and disables IPv6 for extra leak protection.</source>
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
        <translation>این وی‌پی‌ان را کجا استفاده می‌کنید؟</translation>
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
        <source>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>در شبکه‌های عمومی ممکن است ترافیک شما شنود شود. کیل سوییچ به‌محض قطع شدن تونل، ترافیک برنامه‌ها را مسدود می‌کند تا در زمان اتصال دوباره چیزی نشت نکند.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>نه — خاموش بماند</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>اغلب از وای‌فای عمومی وصل می‌شوید؟</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable Kill Switch</source>
        <translation>بله — کیل سوییچ فعال شود</translation>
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
</context>
</TS>
