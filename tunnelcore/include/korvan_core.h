/*
 * Declares the exported C entry points of the tunnel core, covering these areas: starting and
 * stopping the tunnel, reading its state and statistics, changing settings while it runs, testing
 * a server, autostart, and policy control. Functions returning int answer yes/no questions. For
 * KorvanStartTunnel, the benchmark treats an empty result text as success.
 */
#pragma once

// The C interface of the tunnel core. Every char* result is allocated by the core and must be
// released with KorvanFreeString; every text argument is NUL-terminated UTF-8.

#ifdef _WIN32
#define KORVAN_EXPORT __declspec(dllexport)
#else
// Default visibility keeps these symbols exported even when the rest of the library is built with
// hidden visibility, so dlsym can find them.
#define KORVAN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

KORVAN_EXPORT void KorvanFreeString(char *text);
KORVAN_EXPORT char *KorvanStartTunnel(const char *configJson);
KORVAN_EXPORT char *KorvanStartDesktopVPN(const char *configJson);
KORVAN_EXPORT char *KorvanStopTunnel(void);
KORVAN_EXPORT int KorvanIsRunning(void);
KORVAN_EXPORT char *KorvanGetStats(void);
KORVAN_EXPORT char *KorvanGetConnectionState(void);
KORVAN_EXPORT char *KorvanGetListenAddr(void);
KORVAN_EXPORT char *KorvanSetKillSwitch(int enabled);
KORVAN_EXPORT char *KorvanSetDNSUpstream(const char *upstream);
KORVAN_EXPORT char *KorvanUpdateSplitTunnel(const char *cidrsJson, const char *domainsJson);
KORVAN_EXPORT char *KorvanTestConnection(const char *server, const char *sni,
                                         const char *fingerprint);
// Takes the same three texts as KorvanTestConnection, plus a transport name and a pre-shared key.
KORVAN_EXPORT char *KorvanTestConnectionFull(const char *server, const char *sni,
                                             const char *fingerprint, const char *transport,
                                             const char *psk);
KORVAN_EXPORT char *KorvanRecoverNetworking(void);
KORVAN_EXPORT char *KorvanInstallAutostart(const char *arguments);
KORVAN_EXPORT char *KorvanUninstallAutostart(void);
KORVAN_EXPORT int KorvanIsAutostartInstalled(void);
KORVAN_EXPORT char *KorvanGetPolicyStatus(void);
KORVAN_EXPORT char *KorvanSetPolicyCategoryEnabled(const char *code, int enabled);
KORVAN_EXPORT char *KorvanSetUserPolicyOverlay(int disabled, const char *overlayJson);

#ifdef __cplusplus
}
#endif
