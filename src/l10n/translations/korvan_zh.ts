<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
    </message>
    <message id="settingsRestoredNotice">
        <source>Your settings file was damaged. Korvan restored your last saved settings.</source>
        <extracomment>Snack bar shown once at start when the settings file could not be read and the copy saved beside it was used instead.</extracomment>
        <translation>设置文件已损坏，Korvan 已恢复你上次保存的设置。</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Korvan VPN</source>
        <translation>验证身份以连接 Korvan VPN</translation>
    </message>
    <message id="killSwitchNotificationOff">
        <source>Protection: traffic blocked outside the tunnel</source>
        <translation>保护中：已拦截隧道外的流量</translation>
    </message>
    <message id="killSwitchNotificationOn">
        <source>Connected · kill switch on</source>
        <translation>已连接 · 断网保护已开启</translation>
    </message>
    <message id="mnRoutes">
        <source>Routes</source>
        <translation>路由</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>服务器</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>日志</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>日志已清除</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>日志已复制到剪贴板</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>查看隧道日志文件</translation>
    </message>
    <message id="shareConfig">
        <source>Share config</source>
        <translation>分享配置</translation>
    </message>
    <message id="adaptive">
        <source>adaptive</source>
        <translation>自适应</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Select Retry to try again.</source>
        <translation>生物识别验证已取消。点击“重试”即可再试一次。</translation>
    </message>
    <message id="cnChange">
        <source>change ›</source>
        <translation>更改 ›</translation>
    </message>
    <message id="cnChooseLocation">
        <source>Choose location</source>
        <translation>选择位置</translation>
    </message>
    <message id="cnCity">
        <source>City</source>
        <translation>城市</translation>
    </message>
    <message id="cnConnect">
        <source>Connect</source>
        <extracomment>Accessible name of the connect screen's power button while pressing it starts the tunnel: an action.</extracomment>
        <translation>连接</translation>
    </message>
    <message id="cnError">
        <source>Could not connect</source>
        <extracomment>Connect screen and status bar: the line above the tunnel core's own (English) failure text, which follows as its detail.</extracomment>
        <translation>无法连接</translation>
    </message>
    <message id="cnListenPortTaken">
        <source>Port %1 on this computer is already used by another program. Close that program, then connect again.</source>
        <extracomment>Connect screen and status bar, in place of cnError when the start failed because another program on this computer holds the local port the tunnel listens on (%1, a number).</extracomment>
        <translation>本机端口 %1 已被其他程序占用。请关闭该程序，然后重新连接。</translation>
    </message>
    <message id="cnExit">
        <source>Exit</source>
        <extracomment>Label of the connect screen's server-card row that shows the exit server, the server the traffic leaves through: its country code and host ("DE · de1.example.net"). Not the action of quitting.</extracomment>
        <translation>出口</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>不记录</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <extracomment>Value of the connect screen's "Server logs" row (cnServerLogs) when the server keeps a log of the traffic, shown in the error colour; the opposite of cnLogsOff "no logs".</extracomment>
        <translation>会记录</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>延迟</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
        <extracomment>Accessible name of the round power button on the connect screen, which connects or disconnects the tunnel: an action, not the power supply.</extracomment>
        <translation>连接/断开</translation>
    </message>
    <message id="cnProtocol">
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message id="cnServerLogs">
        <source>Server logs</source>
        <translation>服务器日志</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>正在连接…</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>正在断开…</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>流量已拦截。隧道已关闭，断网保护正在生效。</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>关闭断网保护</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>隧道断开期间，断网保护会阻止你的应用将流量泄露到公共互联网。要恢复联网，请连接到服务器，或暂时关闭断网保护。</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>断网保护已开启</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>暂时关闭</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>关闭断网保护后，应用可以在隧道之外发送流量。你可以随时在“设置”中重新开启。</translation>
    </message>
    <message id="killSwitchUnarmedBody">
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Make sure the Korvan service is installed and reconnect.</source>
        <translation>你已开启断网保护，但系统拒绝启用它，因此流量并未被拦截。请确认已安装 Korvan 服务，然后重新连接。</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>断网保护并未生效</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is blocked. Allow Korvan in Windows Security → Firewall &amp; network protection.</source>
        <translation>网络访问被阻止。请在“Windows 安全中心 → 防火墙和网络保护”中允许 Korvan。</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>扫描二维码</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Korvan config QR code</source>
        <translation>不是有效的 Korvan 配置二维码</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>已从二维码导入服务器</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>设置助手</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>这是什么意思？</translation>
    </message>
    <message id="naShort">
        <source>n/a</source>
        <translation>暂无</translation>
    </message>
    <message id="reconnectingApply">
        <source>Reconnecting to apply…</source>
        <translation>正在重新连接以应用更改…</translation>
    </message>
    <message id="rtAddFavorite">
        <source>Add to favorites</source>
        <translation>添加到收藏</translation>
    </message>
    <message id="rtAddRule">
        <source>+ rule</source>
        <translation>+ 规则</translation>
    </message>
    <message id="rtAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1：连接时生效</translation>
    </message>
    <message id="rtBlock">
        <source>block</source>
        <translation>拦截</translation>
    </message>
    <message id="rtBypassesVpn">
        <source>bypasses VPN</source>
        <translation>绕过 VPN</translation>
    </message>
    <message id="rtDirect">
        <source>direct</source>
        <translation>直连</translation>
    </message>
    <message id="rtDirectDomain">
        <source>Direct domain</source>
        <translation>直连域名</translation>
    </message>
    <message id="rtDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>此域名的流量将直接绕过 VPN。</translation>
    </message>
    <message id="rtEditDomain">
        <source>Edit domain</source>
        <translation>编辑域名</translation>
    </message>
    <message id="rtFavorites">
        <source>Favorites</source>
        <translation>收藏</translation>
    </message>
    <message id="rtHideServers">
        <source>Hide servers</source>
        <translation>隐藏服务器</translation>
    </message>
    <message id="rtLaw">
        <source>law</source>
        <extracomment>Subtitle of a server row in the locations list: the city, " · ", this word, a space and the upper-case code of the jurisdiction whose law the server is under ("Frankfurt · law NL"), shown when it differs from the server's country. A jurisdiction, not a rule.</extracomment>
        <translation>司法辖区</translation>
    </message>
    <message id="rtLoadLocationsFailed">
        <source>Couldn’t load locations</source>
        <translation>无法加载位置</translation>
    </message>
    <message id="rtNetworkHint">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>隧道的 DNS 服务器与 IPv6。</translation>
    </message>
    <message id="rtNoLocations">
        <source>No locations yet</source>
        <translation>暂无位置</translation>
    </message>
    <message id="rtNoMatches">
        <source>Nothing matches your search</source>
        <translation>没有匹配的结果</translation>
    </message>
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>暂无规则。使用“+ 规则”可让域名直接绕过 VPN。</translation>
    </message>
    <message id="rtPickHint">
        <source>Choose a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>选择国家/地区后，我们会为你挑选一台快速的服务器；展开即可手动选择。</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Choose a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>选择国家/地区后，我们会为你挑选一台快速的服务器；展开即可手动选择（Pro 专享）。</translation>
    </message>
    <message id="rtPinging">
        <source>Pinging…</source>
        <translation>正在测试延迟…</translation>
    </message>
    <message id="rtRecommended">
        <source>· recommended</source>
        <translation>· 推荐</translation>
    </message>
    <message id="rtRefreshPings">
        <source>Refresh pings</source>
        <translation>刷新延迟</translation>
    </message>
    <message id="rtRemoveFavorite">
        <source>Remove from favorites</source>
        <translation>从收藏中移除</translation>
    </message>
    <message id="rtRules">
        <source>Rules</source>
        <translation>规则</translation>
    </message>
    <message id="rtSearchHint">
        <source>Search countries, cities, servers</source>
        <translation>搜索国家、城市或服务器</translation>
    </message>
    <message id="rtShowServers">
        <source>Show servers</source>
        <translation>显示服务器</translation>
    </message>
    <message id="rtTabLocations">
        <source>Locations</source>
        <translation>位置</translation>
    </message>
    <message id="rtTabPolicies">
        <source>Policies</source>
        <translation>策略</translation>
    </message>
    <message id="rtTrafficRulesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <extracomment>Follows rtTrafficRulesTitle ("Traffic rules. ", bold) on the same line of the Policies view's explanation card; nothing comes after it. VPN, direct and blocked are the verdicts a rule can give; "auto" means the rest is decided automatically.</extracomment>
        <translation>决定哪些流量通过 VPN、直连或被拦截，其余流量自动处理。</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
        <extracomment>Bold start of the explanation card of the Policies view; rtTrafficRulesBody follows on the same line in regular type, so end it as your language runs on into the next sentence (the English ends with a space). Nothing comes before it.</extracomment>
        <translation>流量规则：</translation>
    </message>
    <message id="rtVerdictVpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="rtViaVpn">
        <source>via VPN</source>
        <translation>通过 VPN</translation>
    </message>
    <message id="rtWePickFastest">
        <source>We pick the fastest node</source>
        <translation>自动选择最快的服务器</translation>
    </message>
    <message id="ruleAppliedLive">
        <source>Rule applied</source>
        <translation>规则已生效</translation>
    </message>
    <message id="countryAE">
        <source>UAE</source>
        <translation>阿联酋</translation>
    </message>
    <message id="countryAM">
        <source>Armenia</source>
        <translation>亚美尼亚</translation>
    </message>
    <message id="countryAR">
        <source>Argentina</source>
        <translation>阿根廷</translation>
    </message>
    <message id="countryAT">
        <source>Austria</source>
        <translation>奥地利</translation>
    </message>
    <message id="countryAU">
        <source>Australia</source>
        <translation>澳大利亚</translation>
    </message>
    <message id="countryAZ">
        <source>Azerbaijan</source>
        <translation>阿塞拜疆</translation>
    </message>
    <message id="countryBE">
        <source>Belgium</source>
        <translation>比利时</translation>
    </message>
    <message id="countryBG">
        <source>Bulgaria</source>
        <translation>保加利亚</translation>
    </message>
    <message id="countryBR">
        <source>Brazil</source>
        <translation>巴西</translation>
    </message>
    <message id="countryBY">
        <source>Belarus</source>
        <translation>白俄罗斯</translation>
    </message>
    <message id="countryCA">
        <source>Canada</source>
        <translation>加拿大</translation>
    </message>
    <message id="countryCH">
        <source>Switzerland</source>
        <translation>瑞士</translation>
    </message>
    <message id="countryCL">
        <source>Chile</source>
        <translation>智利</translation>
    </message>
    <message id="countryCO">
        <source>Colombia</source>
        <translation>哥伦比亚</translation>
    </message>
    <message id="countryCZ">
        <source>Czechia</source>
        <translation>捷克</translation>
    </message>
    <message id="countryDE">
        <source>Germany</source>
        <translation>德国</translation>
    </message>
    <message id="countryDK">
        <source>Denmark</source>
        <translation>丹麦</translation>
    </message>
    <message id="countryEE">
        <source>Estonia</source>
        <translation>爱沙尼亚</translation>
    </message>
    <message id="countryEG">
        <source>Egypt</source>
        <translation>埃及</translation>
    </message>
    <message id="countryES">
        <source>Spain</source>
        <translation>西班牙</translation>
    </message>
    <message id="countryFI">
        <source>Finland</source>
        <translation>芬兰</translation>
    </message>
    <message id="countryFR">
        <source>France</source>
        <translation>法国</translation>
    </message>
    <message id="countryGB">
        <source>United Kingdom</source>
        <translation>英国</translation>
    </message>
    <message id="countryGE">
        <source>Georgia</source>
        <translation>格鲁吉亚</translation>
    </message>
    <message id="countryGR">
        <source>Greece</source>
        <translation>希腊</translation>
    </message>
    <message id="countryHK">
        <source>Hong Kong</source>
        <translation>中国香港</translation>
    </message>
    <message id="countryHR">
        <source>Croatia</source>
        <translation>克罗地亚</translation>
    </message>
    <message id="countryHU">
        <source>Hungary</source>
        <translation>匈牙利</translation>
    </message>
    <message id="countryID">
        <source>Indonesia</source>
        <translation>印度尼西亚</translation>
    </message>
    <message id="countryIE">
        <source>Ireland</source>
        <translation>爱尔兰</translation>
    </message>
    <message id="countryIL">
        <source>Israel</source>
        <translation>以色列</translation>
    </message>
    <message id="countryIN">
        <source>India</source>
        <translation>印度</translation>
    </message>
    <message id="countryIR">
        <source>Iran</source>
        <translation>伊朗</translation>
    </message>
    <message id="countryIT">
        <source>Italy</source>
        <translation>意大利</translation>
    </message>
    <message id="countryJP">
        <source>Japan</source>
        <translation>日本</translation>
    </message>
    <message id="countryKR">
        <source>South Korea</source>
        <translation>韩国</translation>
    </message>
    <message id="countryKZ">
        <source>Kazakhstan</source>
        <translation>哈萨克斯坦</translation>
    </message>
    <message id="countryLT">
        <source>Lithuania</source>
        <translation>立陶宛</translation>
    </message>
    <message id="countryLU">
        <source>Luxembourg</source>
        <translation>卢森堡</translation>
    </message>
    <message id="countryLV">
        <source>Latvia</source>
        <translation>拉脱维亚</translation>
    </message>
    <message id="countryMD">
        <source>Moldova</source>
        <translation>摩尔多瓦</translation>
    </message>
    <message id="countryMX">
        <source>Mexico</source>
        <translation>墨西哥</translation>
    </message>
    <message id="countryMY">
        <source>Malaysia</source>
        <translation>马来西亚</translation>
    </message>
    <message id="countryNL">
        <source>Netherlands</source>
        <translation>荷兰</translation>
    </message>
    <message id="countryNO">
        <source>Norway</source>
        <translation>挪威</translation>
    </message>
    <message id="countryNZ">
        <source>New Zealand</source>
        <translation>新西兰</translation>
    </message>
    <message id="countryPH">
        <source>Philippines</source>
        <translation>菲律宾</translation>
    </message>
    <message id="countryPL">
        <source>Poland</source>
        <translation>波兰</translation>
    </message>
    <message id="countryPT">
        <source>Portugal</source>
        <translation>葡萄牙</translation>
    </message>
    <message id="countryRO">
        <source>Romania</source>
        <translation>罗马尼亚</translation>
    </message>
    <message id="countryRS">
        <source>Serbia</source>
        <translation>塞尔维亚</translation>
    </message>
    <message id="countryRU">
        <source>Russia</source>
        <translation>俄罗斯</translation>
    </message>
    <message id="countrySA">
        <source>Saudi Arabia</source>
        <translation>沙特阿拉伯</translation>
    </message>
    <message id="countrySE">
        <source>Sweden</source>
        <translation>瑞典</translation>
    </message>
    <message id="countrySG">
        <source>Singapore</source>
        <translation>新加坡</translation>
    </message>
    <message id="countrySI">
        <source>Slovenia</source>
        <translation>斯洛文尼亚</translation>
    </message>
    <message id="countrySK">
        <source>Slovakia</source>
        <translation>斯洛伐克</translation>
    </message>
    <message id="countryTH">
        <source>Thailand</source>
        <translation>泰国</translation>
    </message>
    <message id="countryTR">
        <source>Turkey</source>
        <translation>土耳其</translation>
    </message>
    <message id="countryTW">
        <source>Taiwan</source>
        <translation>中国台湾</translation>
    </message>
    <message id="countryUA">
        <source>Ukraine</source>
        <translation>乌克兰</translation>
    </message>
    <message id="countryUS">
        <source>United States</source>
        <translation>美国</translation>
    </message>
    <message id="countryVN">
        <source>Vietnam</source>
        <translation>越南</translation>
    </message>
    <message id="countryZA">
        <source>South Africa</source>
        <translation>南非</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>自动连接</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>应用启动时自动连接</translation>
    </message>
    <message id="autostart">
        <source>Start with Windows</source>
        <translation>随 Windows 启动</translation>
    </message>
    <message id="autostartDesc">
        <source>Start Korvan when you sign in to Windows</source>
        <translation>登录 Windows 时启动 Korvan</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>诊断</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>禁用 IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS 仅支持 IPv4；不开启此项，IPv6 流量会绕过隧道泄露</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>断开隧道后才能更改此项</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14)：拦截广告和跟踪器</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP 地址，例如 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>用于域名解析的 DNS 服务器</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9)：过滤恶意软件</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS 指纹</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>自动（使用服务器池）</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>强制使用浏览器指纹</translation>
    </message>
    <message id="helpAppLockBody">
        <source>Requires a PIN or Windows Hello to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you.</source>
        <translation>打开 Korvan 和使用你的服务器前，需要输入 PIN 码或通过 Windows Hello 验证。这样，即使有人能接触到你的设备，也无法冒用你的身份开启 VPN。</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Enable on shared devices or when you want a second factor before connecting to a sensitive server.</source>
        <translation>适合在共享设备上开启，或在连接敏感服务器前需要多一重验证时开启。</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>When enabled, Korvan connects to your last server automatically as soon as the app starts. Otherwise you click Connect manually each time.</source>
        <translation>开启后，应用一启动，Korvan 就会自动连接到你上次使用的服务器；否则，每次都需要你手动点击“连接”。</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn on if you always want VPN active. Turn off if you start the app to control sessions manually.</source>
        <translation>如果你希望 VPN 始终保持连接，请开启此项；如果你打开应用是为了手动控制连接，请关闭此项。</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Launches Korvan in the background when your computer boots, so the tunnel is ready before you open any apps.</source>
        <translation>电脑开机时在后台启动 Korvan，让隧道在你打开任何应用之前就已准备就绪。</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Enable on a personal device you always want protected. Disable on shared/work machines.</source>
        <translation>在希望始终受到保护的个人设备上开启；在共享设备或工作电脑上关闭。</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>Turns IPv6 off system-wide while the tunnel runs. The tunnel is IPv4-only, so IPv6 traffic would otherwise leak around it via Happy Eyeballs / WebRTC.</source>
        <translation>隧道运行期间，在整个系统范围内关闭 IPv6。由于隧道仅支持 IPv4，若不关闭，IPv6 流量可能会经由 Happy Eyeballs / WebRTC 绕过隧道泄露。</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep enabled (default). Disable only if you're on an IPv6-only network and accept the leak risk.</source>
        <translation>建议保持开启（默认）。仅当你处于纯 IPv6 网络且愿意承担泄露风险时才关闭。</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns domain names like example.com into IP addresses. Different providers have different speeds, privacy policies, and blocking behaviour.</source>
        <translation>DNS 负责将 example.com 这样的域名转换为 IP 地址。不同服务商在速度、隐私政策和拦截行为上各有不同。</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Cloudflare/Google for speed; Quad9 for malware blocking; AdGuard for ads + trackers; Custom if you have your own resolver.</source>
        <translation>追求速度，选 Cloudflare/Google；拦截恶意软件，选 Quad9；拦截广告和跟踪器，选 AdGuard；如有自己的 DNS 服务器，选“自定义”。</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>Blocks new outgoing connections from this app while the tunnel is down. In TUN mode the virtual interface stays up so apps keep routing into a dead tunnel and packets drop. No system mutation — clean rollback.</source>
        <translation>隧道中断期间，阻止此应用建立新的出站连接。在 TUN 模式下，虚拟网卡保持启用，应用流量仍会路由进已中断的隧道，数据包随之被丢弃。不改动系统配置，可完全恢复原状。</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Keep on for protection during the brief reconnect windows. Most users should always have this enabled.</source>
        <translation>建议保持开启，在短暂的重连间隙中也能获得保护。大多数用户都应始终开启此项。</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>Engages a system-level firewall (the Windows Filtering Platform) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator rights.</source>
        <translation>启用系统级防火墙（Windows 筛选平台），拦截所有出站数据包，仅放行发往 VPN 边缘服务器、本地网络和所选 DNS 服务器的流量。即使应用崩溃也会持续生效；需要管理员权限。</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Enable for the strongest leak protection — useful with P2P/torrent clients, raw-socket apps, or any app that ignores system proxy settings. Disabled by default because a stuck firewall would leave you offline.</source>
        <translation>开启可获得最强的防泄露保护，适用于 P2P/BT 下载客户端、使用原始套接字的应用，以及任何忽略系统代理设置的应用。默认关闭，因为防火墙一旦卡在拦截状态，你将无法联网。</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Korvan mimics a real browser's TLS ClientHello so the tunnel looks like normal HTTPS to deep packet inspection. By default we match Chrome; you can pin a specific browser/version override.</source>
        <translation>Korvan 会模拟真实浏览器的 TLS ClientHello，让隧道在深度包检测（DPI）看来与普通 HTTPS 流量无异。默认模拟 Chrome；你也可以固定使用某一特定的浏览器/版本。</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Leave on default. Override only if you suspect specific DPI middleboxes are fingerprinting our Chrome shape.</source>
        <translation>保持默认即可。仅当你怀疑某些 DPI 中间设备正在识别我们的 Chrome 指纹特征时，才需要更改。</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>TUN mode routes every app's traffic through the tunnel via a virtual network interface. SOCKS5 mode only routes apps that explicitly support a SOCKS proxy (typically browsers).</source>
        <translation>TUN 模式通过虚拟网卡，让所有应用的流量都经过隧道。SOCKS5 模式仅转发明确支持 SOCKS 代理的应用（通常是浏览器）的流量。</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Leave on TUN unless you specifically want only certain apps tunneled and they support SOCKS5.</source>
        <translation>保持 TUN 模式即可，除非你只想让特定应用的流量经过隧道，且这些应用支持 SOCKS5。</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>何时开启</translation>
    </message>
    <message id="helpButtonName">
        <source>Help: %1</source>
        <extracomment>Accessible name of the help button beside a setting; %1 is the setting's name.</extracomment>
        <translation>帮助：%1</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>断网保护</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>隧道断开时拦截流量</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="languageSystem">
        <source>System</source>
        <extracomment>Language tile and picker: the choice that follows the operating system's language.</extracomment>
        <translation>跟随系统</translation>
    </message>
    <message id="licenses">
        <source>Licenses</source>
        <translation>开源许可</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>系统断网保护</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows firewall rules block all non-tunnel traffic (administrator rights required)</source>
        <translation>由 Windows 防火墙规则拦截所有非隧道流量（需要管理员权限）</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>VPN 模式</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>让所有系统流量经过隧道</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Korvan reconnects to your last-used server as soon as you launch the app.</source>
        <translation>开启后，每次启动应用时，Korvan 都会重新连接到你上次使用的服务器。</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I'll click Connect myself</source>
        <translation>否，我会自己点击“连接”</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Korvan opens?</source>
        <translation>打开 Korvan 时自动连接？</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>是，启动时自动连接</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Korvan will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Korvan 将在后台运行，并自动重新连接到你上次使用的服务器，无需你手动打开。</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I'll launch it manually</source>
        <translation>否，我会手动启动</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Korvan when your computer starts?</source>
        <translation>电脑启动时运行 Korvan？</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>是，开机时启动</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>上一步</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard：拦截广告和跟踪器</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS 负责将域名转换为 IP 地址。不同服务商的隐私保护和拦截行为各有不同。你可以随时更改此设置。</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare：速度快，不记录日志</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google：兼容性最佳</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9：拦截恶意软件和钓鱼网站</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>选择 DNS 服务商</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>设置已保存。你可以随时从主界面重新运行此设置助手。</translation>
    </message>
    <message id="wizardDoneApply">
        <source>Select Done to apply these settings. You can re-run this assistant any time from the main screen.</source>
        <translation>选择“完成”以应用这些设置。你可以随时从主屏幕再次运行此助手。</translation>
    </message>
    <message id="wizardDoneNothing">
        <source>You skipped every question, so nothing will change. You can re-run this assistant any time from the main screen.</source>
        <translation>你跳过了所有问题，因此不会有任何更改。你可以随时从主屏幕再次运行此助手。</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>设置完成</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We'll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>我们会根据你的使用环境选择最安全的默认设置。之后你随时可以在“设置”中更改。</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>俄罗斯、伊朗、中国或其他网络受限地区</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables the system kill switch and disables IPv6 for extra leak protection.</source>
        <translation>将开启系统断网保护并禁用 IPv6，进一步防止泄露。</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>其他地区</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>使用均衡的默认设置。</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>你将在哪里使用此 VPN？</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. The kill switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>公共网络可能会截获流量。隧道一旦中断，断网保护会立即拦截应用流量，确保重连期间不会发生泄露。</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>否，保持关闭</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>你经常连接公共 Wi‑Fi 吗？</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable the kill switch</source>
        <translation>是，开启断网保护</translation>
    </message>
    <message id="logsNotFound">
        <source>No log file found at:
%1</source>
        <extracomment>Log viewer, shown centred when there is no core log; %1 is the path looked at, empty when the data folder is unknown.</extracomment>
        <translation>未找到日志文件：
%1</translation>
    </message>
    <message id="logsFileEmpty">
        <source>The log is empty.</source>
        <extracomment>Log viewer, shown centred when the core log exists but holds no line (after Clear).</extracomment>
        <translation>日志为空。</translation>
    </message>
    <message id="logsReadError">
        <source>Error reading logs: %1</source>
        <extracomment>Log viewer, shown in place of the log when it cannot be read; %1 is the system's reason.</extracomment>
        <translation>读取日志出错：%1</translation>
    </message>
    <message id="logsRefresh">
        <source>Refresh</source>
        <extracomment>Log viewer, the tooltip of the button that reads the log again.</extracomment>
        <translation>刷新</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>此邮箱已被注册</translation>
    </message>
    <message id="errDeviceLimit">
        <source>This device already has an account. Sign in to it instead.</source>
        <translation>此设备已有账户，请直接登录该账户。</translation>
    </message>
    <message id="errHandoffExpired">
        <source>This code has expired or was already used. Ask the bot for a new one.</source>
        <translation>此验证码已过期或已被使用，请向机器人重新获取。</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>邮箱或密码错误。</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <translation>登录失败：%1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can't reach the server. Check your connection.</source>
        <translation>无法连接到服务器，请检查网络连接。</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>服务器出错，请稍后重试。</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>无法访问服务器，请检查网络连接。</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>会话已过期，请重新登录。</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>出了点问题，请重试。</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>隐藏密码</translation>
    </message>
    <message id="keyringSignInAnyway">
        <source>Sign in anyway</source>
        <translation>仍然登录</translation>
    </message>
    <message id="keyringWaiting">
        <source>Waiting for the system keyring…</source>
        <translation>正在等待系统密钥环…</translation>
    </message>
    <message id="lgEmailInvalid"><source>Enter a valid email address</source><translation>请输入有效的邮箱地址</translation></message>
    <message id="lgFieldRequired"><source>Required</source><translation>必填项</translation></message>
    <message id="lgGoogleSignInFailed">
        <source>Couldn't sign in with Google</source>
        <translation>无法使用 Google 登录</translation>
    </message>
    <message id="lgOtherWays">
        <source>Other ways</source>
        <translation>其他方式</translation>
    </message>
    <message id="lgPassphrase">
        <source>Passphrase</source>
        <translation>密码短语</translation>
    </message>
    <message id="lgScanQr">
        <source>Scan QR</source>
        <translation>扫码</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>密码至少需要 8 个字符</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>或</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>创建账户</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>注册</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>已复制账户号码和密码短语</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>全部复制</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>保存为文件</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Korvan — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen.</source>
        <translation>Korvan 匿名账户

账户号码：%1
密码短语：%2

请妥善保管此文件。两项信息中任意一项丢失都将无法恢复。请在登录界面选择“密码短语”方式登录。</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <translation>已保存到 %1</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <translation>无法保存文件：%1</translation>
    </message>
    <message id="pliIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>请输入你的账户号码和密码短语。</translation>
    </message>
    <message id="pliInvalidCredentials">
        <source>Invalid number or passphrase</source>
        <translation>账户号码或密码短语无效</translation>
    </message>
    <message id="pliLoginFailed">
        <source>Sign-in failed (%1)</source>
        <translation>登录失败（%1）</translation>
    </message>
    <message id="pliTitle">
        <source>Sign in with passphrase</source>
        <translation>使用密码短语登录</translation>
    </message>
    <message id="psuAccountNumber">
        <source>Account number</source>
        <translation>账户号码</translation>
    </message>
    <message id="psuAppBarTitle">
        <source>Anonymous account</source>
        <translation>匿名账户</translation>
    </message>
    <message id="psuContinue">
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message id="psuErrorDeviceLimit">
        <source>This device already has an account — sign in to it.</source>
        <translation>此设备已有账户，请直接登录。</translation>
    </message>
    <message id="psuErrorGeneric">
        <source>Failed to create account (%1)</source>
        <translation>账户创建失败（%1）</translation>
    </message>
    <message id="psuErrorNetwork">
        <source>No connection to the server</source>
        <translation>无法连接到服务器</translation>
    </message>
    <message id="psuErrorServer">
        <source>Server error, please try again later</source>
        <translation>服务器出错，请稍后重试</translation>
    </message>
    <message id="psuErrorServerUrlMissing">
        <source>Server is not configured</source>
        <translation>服务器未配置</translation>
    </message>
    <message id="psuGenerate">
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message id="psuIntroBody">
        <source>We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity.</source>
        <translation>我们将为你生成账户号码和一个由 5 个单词组成的密码短语。无需邮箱，无需手机号，与你的身份毫无关联。</translation>
    </message>
    <message id="psuIntroTitle">
        <source>Create an anonymous account</source>
        <translation>创建匿名账户</translation>
    </message>
    <message id="psuIntroWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel.</source>
        <translation>密码短语一旦丢失，你将无法访问账户，且无法恢复。之后你可以绑定邮箱作为备用找回方式。</translation>
    </message>
    <message id="psuPassphrase">
        <source>Passphrase</source>
        <translation>密码短语</translation>
    </message>
    <message id="psuSavedCheckbox">
        <source>I have saved the account number and passphrase in a safe place</source>
        <translation>我已将账户号码和密码短语保存在安全的地方</translation>
    </message>
    <message id="psuSaveHeadline">
        <source>SAVE THIS INFORMATION</source>
        <translation>请务必保存以下信息</translation>
    </message>
    <message id="psuSaveSubtitle">
        <source>This is the only time you will see them.</source>
        <translation>这些信息只会显示这一次。</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access.</source>
        <translation>有设备请求登录你的账户。仅当这是你本人发起的操作时才批准——扫描他人的二维码可能会让对方获得你账户的访问权限。</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>批准</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>批准登录？</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>请先在此设备上登录，然后才能批准二维码登录</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn't ask another device to sign in just now, cancel.</source>
        <translation>如果你刚才没有在其他设备上发起登录，请点击“取消”。</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>已批准登录</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <translation>%1 秒后过期</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>请检查网络连接后重试。</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn't start QR sign-in</source>
        <translation>无法启动二维码登录</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>二维码已超时。请重新生成，并用你的另一台设备扫描。</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>二维码已过期</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you're already signed in, scan this code to sign this device in.</source>
        <translation>请在已登录的手机上扫描此二维码，以登录此设备。</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>重新生成二维码</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>此二维码是为其他设备生成的。请在此处重新生成后重试。</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>登录被拒绝</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>扫码登录</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>返回登录</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn't have QR sign-in enabled. Use email and password instead.</source>
        <translation>此服务器未启用二维码登录，请改用邮箱和密码登录。</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>二维码登录不可用</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>正在等待批准…</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Korvan QR code</source>
        <translation>将摄像头对准 Korvan 二维码</translation>
    </message>
    <message id="accAccountId">
        <source>Account ID</source>
        <translation>账户 ID</translation>
    </message>
    <message id="accAccountLabel">
        <source>Account %1</source>
        <translation>账户 %1</translation>
    </message>
    <message id="accCallSupportNumber">
        <source>Give this number when contacting support</source>
        <translation>联系客服时请提供此号码</translation>
    </message>
    <message id="accLinkedMethods">
        <source>Linked: %1</source>
        <translation>已绑定：%1</translation>
    </message>
    <message id="accManageLoginMethods">
        <source>Manage login methods</source>
        <translation>管理登录方式</translation>
    </message>
    <message id="accNoLoginMethods">
        <source>No linked login methods</source>
        <translation>未绑定任何登录方式</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="accPassphrase">
        <source>passphrase</source>
        <translation>密码短语</translation>
    </message>
    <message id="amActionFailed">
        <source>Action failed (%1)</source>
        <translation>操作失败（%1）</translation>
    </message>
    <message id="amAuthError">
        <source>Authorization error: %1</source>
        <translation>授权错误：%1</translation>
    </message>
    <message id="amDetachEmailBody">
        <source>Recovery by email will stop working. Make sure you still have at least one login method.</source>
        <translation>删除后将无法再通过邮箱找回账户。请确保你至少还保留一种登录方式。</translation>
    </message>
    <message id="amDetachEmailTitle">
        <source>Delete email and password?</source>
        <translation>删除邮箱和密码？</translation>
    </message>
    <message id="amDetachPassphraseBody">
        <source>After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method.</source>
        <translation>删除后将无法再使用密码短语登录。请确保你至少还保留一种登录方式。</translation>
    </message>
    <message id="amDetachPassphraseTitle">
        <source>Delete passphrase?</source>
        <translation>删除密码短语？</translation>
    </message>
    <message id="amEmailDeleted">
        <source>Email deleted</source>
        <translation>邮箱已删除</translation>
    </message>
    <message id="amEmailLabel">
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message id="amEmailLinkedCheckInbox">
        <source>Email linked. Check your inbox to confirm.</source>
        <translation>邮箱已绑定。请查收邮件以完成确认。</translation>
    </message>
    <message id="amEmailPassword">
        <source>Email + password</source>
        <translation>邮箱 + 密码</translation>
    </message>
    <message id="amEmailTaken">
        <source>This email is already linked to another account</source>
        <translation>此邮箱已绑定到其他账户</translation>
    </message>
    <message id="amIntro">
        <source>Each account can have several login methods. At least one must always be linked.</source>
        <translation>每个账户可以设置多种登录方式，但必须始终至少绑定一种。</translation>
    </message>
    <message id="amInvalidEmail">
        <source>Enter a valid email</source>
        <translation>请输入有效的邮箱地址</translation>
    </message>
    <message id="amIveSaved">
        <source>I've saved it</source>
        <translation>我已保存</translation>
    </message>
    <message id="amLastAuthMethod">
        <source>This is your only login method — link another one first</source>
        <translation>这是你唯一的登录方式，请先绑定其他方式</translation>
    </message>
    <message id="amLink">
        <source>Link</source>
        <translation>绑定</translation>
    </message>
    <message id="amLinked">
        <source>Linked</source>
        <translation>已绑定</translation>
    </message>
    <message id="amLinkEmailTitle">
        <source>Link email</source>
        <translation>绑定邮箱</translation>
    </message>
    <message id="amLinkViaGoogleSignin">
        <source>Link via the Google sign-in screen</source>
        <translation>通过 Google 登录页面绑定</translation>
    </message>
    <message id="amPassphrase">
        <source>Passphrase</source>
        <translation>密码短语</translation>
    </message>
    <message id="amPassphraseDeleted">
        <source>Passphrase deleted</source>
        <translation>密码短语已删除</translation>
    </message>
    <message id="amPassphraseDisclosureBody">
        <source>This is the only time you will see it. Write it down somewhere safe.</source>
        <translation>密码短语只会显示这一次，请将其记录在安全的地方。</translation>
    </message>
    <message id="amPasswordLabel">
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message id="amPasswordTooShort">
        <source>At least 8 characters</source>
        <translation>至少 8 个字符</translation>
    </message>
    <message id="amSavePassphraseTitle">
        <source>Save the passphrase</source>
        <translation>保存密码短语</translation>
    </message>
    <message id="amTitle">
        <source>Login methods</source>
        <translation>登录方式</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete account</source>
        <translation>删除账户</translation>
    </message>
    <message id="deleteAccountConfirmBody">
        <source>Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it.</source>
        <translation>你的登录信息、设备和隧道访问权限将被销毁，且无法恢复。剩余的订阅时长将一并作废。付款记录仅在法律要求的范围内保留。</translation>
    </message>
    <message id="deleteAccountConfirmTitle">
        <source>Delete this account?</source>
        <translation>删除此账户？</translation>
    </message>
    <message id="deleteAccountDesc">
        <source>Permanently, with no way back</source>
        <translation>永久删除，无法恢复</translation>
    </message>
    <message id="deleteAccountFailed">
        <source>Could not delete the account. Nothing was changed — try again.</source>
        <translation>无法删除账户。未做任何更改，请重试。</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You'll need to sign in again to use the tunnel.</source>
        <translation>你需要重新登录才能使用隧道。</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>退出登录？</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>刚刚已同步</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>同步失败</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>正在同步…</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>立即同步</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n 台设备</numerusform>
        </translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>暂无设备。启动隧道后，此设备将登记在这里。</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <translation>%1 的记录将被移除；下次连接时会重新登记。</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn't remove device</source>
        <translation>无法移除设备</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>设备已移除</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>移除此设备？</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>未命名设备</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>我的设备</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>曾通过隧道连接的设备</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>活跃会话</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>查看并结束你账户的登录会话</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>扫描二维码添加会话</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>暂无活跃会话。在其他设备上登录后，会话将显示在此处。</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <translation>%1 的会话将在其下次尝试刷新时结束。</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn't end session</source>
        <translation>无法结束会话</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>会话已结束</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>结束此会话？</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>未知会话</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>启动隧道前需要验证指纹或面容。</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>连接时进行生物识别验证</translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>仍然继续</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving.</source>
        <translation>任何拿到此设备的人都能批准登录。请在“设置 → 安全”中设置 PIN 码，以便在批准前要求输入 PIN 码或通过 Windows Hello 验证。</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn't enabled</source>
        <translation>未启用应用锁</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>应用锁</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>打开应用时需要输入 PIN 码</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>已开启</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>生物识别解锁</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Windows Hello instead of typing the PIN</source>
        <translation>使用 Windows Hello 代替输入 PIN 码</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>此设备不支持</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>更改 PIN 码</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>设置新的 4 至 6 位 PIN 码</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>任何能接触到你设备的人都将能够打开此应用。</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>关闭</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>关闭应用锁？</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>输入 PIN 码</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>忘记 PIN 码？</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You'll have to log back in to use the tunnel.</source>
        <translation>此操作将退出登录并移除 PIN 码。你需要重新登录才能使用隧道。</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>退出登录并重置</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>重置应用锁？</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you'll need to sign out and back in — there's no remote recovery.</source>
        <translation>如果忘记 PIN 码，你需要退出登录后重新登录——无法远程找回。</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>立即锁定</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>重新打开时需要输入 PIN 码</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN 码已更新</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>请再次输入 PIN 码以确认。</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don't match. Try again.</source>
        <translation>两次输入的 PIN 码不一致，请重试。</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>确认 PIN 码</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN 码必须为 4 至 6 位数字。</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>Couldn't save the PIN. Try again.</source>
        <translation>无法保存 PIN 码，请重试。</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4 至 6 位数字。</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>应用锁已开启</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>设置 PIN 码</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>锁定时机</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>15 分钟后</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>1 分钟后</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>5 分钟后</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>When minimized or in the background</source>
        <translation>最小化或转入后台时</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>仅在应用启动时</translation>
    </message>
    <message id="lockResetFailed">
        <source>Couldn't remove the PIN. App lock is still on.</source>
        <translation>无法移除 PIN 码，应用锁仍处于开启状态。</translation>
    </message>
    <message id="lockStorageUnavailable">
        <source>Secure storage can't be read, so the PIN can't be checked. Try again in a moment.</source>
        <translation>无法读取安全存储，因此无法验证 PIN 码。请稍后重试。</translation>
    </message>
    <message id="lockTooManyAttempts">
        <source>Too many attempts. Try again in %1.</source>
        <translation>尝试次数过多。请在 %1 后重试。</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Korvan</source>
        <translation>解锁 Korvan</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>PIN 码错误</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>安全</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>测速</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>清除历史记录</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>测量当前隧道的吞吐量</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>延迟</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>排行榜</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <extracomment>Unit of the latency and jitter figures in a speed-test result line ("Latency: 42ms" and "Jitter: 3.1ms", three spaces apart): the figure comes right before it, the next item or the end of the line after it. The unit alone, without a leading space.</extracomment>
        <translation>毫秒</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>暂无测速记录。在上方运行一次测速，结果将显示在此处。</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>未选择服务器</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>请先连接到服务器，再进行测速</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>正在测量下载速度…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>正在测量延迟…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>正在测量上传速度…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>测试</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>所有服务器</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>我的工单</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>查看你提交的工单及回复</translation>
    </message>
    <message id="support">
        <source>Support</source>
        <translation>客服支持</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>匿名提交</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket</source>
        <translation>此工单不会附带你的账户 ID。注意：客服无法回复匿名工单</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>附加最近的日志</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>将 korvan.log 中最近约 500 行日志附加到工单。这些仅为应用诊断信息，不包含你的浏览记录或网络流量，可放心分享</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>获取帮助，向客服团队发送日志</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>你当时在做什么？你原本期望出现什么结果？</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>问题描述</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>请至少用几个字描述一下问题</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn't submit the ticket. Please try again later.</source>
        <translation>工单提交失败，请稍后重试。</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>请描述你遇到的问题。客服团队会通过你账户绑定的邮箱回复。</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>联系客服</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>正在提交…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>你的工单已创建。回复将发送到你的账户邮箱。</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <translation>工单 #%1 已创建。回复将发送到你的账户邮箱。</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>工单已收到</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>账单/订阅</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>连接问题</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>问题类型</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>其他问题</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>你</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>此工单已关闭。如需继续沟通，请新建工单。</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>输入回复…</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven't opened any tickets yet</source>
        <translation>你还没有提交过任何工单</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn't send your reply. Please try again.</source>
        <translation>回复发送失败，请重试。</translation>
    </message>
    <message id="ticketSending">
        <source>Sending…</source>
        <translation>正在发送…</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn't load your tickets. Select Retry to try again.</source>
        <translation>无法加载你的工单。点击“重试”即可再试一次。</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>已关闭</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>待处理</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>处理中</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>已解决</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <translation>新版本 %1 可用</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Click to download the update</source>
        <translation>点击下载更新</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn't check for updates</source>
        <translation>无法检查更新</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>检查更新</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message id="updateUpToDate">
        <source>You're on the latest version</source>
        <translation>已是最新版本</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>匿名用户</translation>
    </message>
    <message id="referralCodeInvalidFormat">
        <source>An invite code is 4–32 characters: A–Z, 0–9, _ or -</source>
        <translation>邀请码须为 4 至 32 个字符，仅限 A–Z、0–9、_ 或 -</translation>
    </message>
    <message id="referralCodeLabel">
        <source>Invite code</source>
        <translation>邀请码</translation>
    </message>
    <message id="referralCodeOptional">
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>复制链接</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>还没有受邀好友。分享你的链接，开始赚取奖励吧。</translation>
    </message>
    <message id="referralHaveCode">
        <source>Have an invite code?</source>
        <translation>有邀请码？</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>好友通过你的链接注册即可享受折扣；他们持续使用，你就能获得订阅天数奖励。</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>已邀请的好友</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>邀请数据加载失败</translation>
    </message>
    <message id="referralPreviewDiscount">
        <source>Your friend gives you %1% off</source>
        <translation>好友为你送上 %1% 的折扣</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="referralRewardDays" numerus="yes">
        <source>+%n days</source>
        <extracomment>Chip beside an invited friend: the subscription days you were granted for that friend.</extracomment>
        <translation>
            <numerusform>+%n 天</numerusform>
        </translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>已发放</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>已邀请</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>待发放</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>已邀请的好友和获得的奖励</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>邀请统计</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>我的邀请统计</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>分享你的链接，赚取订阅天数</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>邀请好友</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>按服务器</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>暂无数据。请连接到服务器，稍后再来查看。</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 天</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 天</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 天</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 天</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>Usage card, plan with a limit: a line of its own under the progress bar, nothing before or after it. %1 is the amount left ("0.5 GB").</extracomment>
        <translation>剩余 %1</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>每日流量</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>流量趋势及各服务器用量</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>用量统计</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>不限量</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>套餐用量</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>Usage card, unlimited plan: small text right after the amount used, which is a separate large figure before it ("1.2 GB"). %1 is the period, one of statsPeriod1d, statsPeriod7d, statsPeriod30d, statsPeriod90d ("7d"); English reads "1.2 GB in the last 7d". Nothing follows it.</extracomment>
        <translation>（最近 %1）</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>Usage card, plan with a limit: small text right after the amount used, which is a separate large figure before it ("9.5 GB"). %1 is the limit ("10.0 GB"); English reads "9.5 GB of 10.0 GB". Nothing follows it.</extracomment>
        <translation>/ %1</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <translation>%1 天前</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <translation>%1 小时前</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>刚刚</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <translation>%1 分钟前</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="deleteAccountConfirm">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="referralRewardPending">
        <source>Pending</source>
        <translation>待发放</translation>
    </message>
    <message id="rtAuto">
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message id="rtMs">
        <source>ms</source>
        <extracomment>Unit after a latency, following the number and a space ("42 ms"): the Ping value of the connect screen's server card and the ping chip of a server in the locations list. Nothing follows it.</extracomment>
        <translation>毫秒</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="speedTestPhaseError">
        <source>Test failed</source>
        <translation>测速失败</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>客服</translation>
    </message>
    <message id="wizardFinish">
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
</TS>
