#pragma once
// Schema creation and demo data.

#include "context.h"

#include <string>

namespace devserver {

void createSchema(Db &db);
/// Seeds plans, locations, servers, announcements, brand, update record and two demo
/// accounts (once); returns the lines describing the demo credentials.
std::vector<std::string> seedDemo(Context &ctx);
/// `count` generated servers over many countries and cities, each a loopback node with a known
/// handshake delay (once).
void seedGeneratedServers(Context &ctx, int count);
/// Plans, brand and update record every server needs, seeded on first start.
void seedBase(Context &ctx);
/// Creates an account with e-mail and password; returns its id.
std::string createEmailAccount(Context &ctx, const std::string &email, const std::string &password,
                               const std::string &plan);
/// ISO-8601 UTC text of Unix seconds.
std::string isoTime(std::int64_t t);

} // namespace devserver
