<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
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
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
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
    <message id="cnExit">
        <source>Exit</source>
        <translation>出口</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>不记录</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <translation>会记录</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>延迟</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
        <translation>电源</translation>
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
        <translation>正在连接...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>正在断开...</translation>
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
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Install the privileged helper and reconnect.</source>
        <translation>你已开启断网保护，但系统拒绝启用它，因此流量并未被拦截。请安装特权辅助程序，然后重新连接。</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>断网保护并未生效</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is disabled for Korvan. Open Settings → Apps → Korvan → Permissions → Network and turn it on.</source>
        <translation>Korvan 的网络访问权限已被禁用。请打开“设置 → 应用 → Korvan → 权限 → 网络”并将其开启。</translation>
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
        <translation>不可用</translation>
    </message>
    <message id="reconnectingApply">
        <source>Reconnecting to apply…</source>
        <translation>正在重新连接以应用更改…</translation>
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
    <message id="rtLaw">
        <source>law</source>
        <translation>司法辖区</translation>
    </message>
    <message id="rtLoadLocationsFailed">
        <source>Couldn’t load locations</source>
        <translation>无法加载位置</translation>
    </message>
    <message id="rtNetworkHint">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>隧道 DNS 解析器与 IPv6。</translation>
    </message>
    <message id="rtNoLocations">
        <source>No locations yet</source>
        <translation>暂无位置</translation>
    </message>
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>暂无规则。使用“+ 规则”可让域名直接绕过 VPN。</translation>
    </message>
    <message id="rtPickHint">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>点击国家/地区，我们会为你选择一台快速的服务器；展开即可手动选择。</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>点击国家/地区，我们会为你选择一台快速的服务器；展开即可手动选择（Pro 专享）。</translation>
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
    <message id="rtRules">
        <source>Rules</source>
        <translation>规则</translation>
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
        <translation>决定哪些流量通过 VPN、直连或被拦截，其余流量自动处理。</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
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
        <translation>自动选择最快的节点</translation>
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
</context>
</TS>
