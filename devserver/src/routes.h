#pragma once
// Route tables, one per resource group, all under "/api".

#include "context.h"

#include <httplib.h>

namespace devserver {

void addAuthRoutes(httplib::Server &svr, Context &ctx);
void addQrRoutes(httplib::Server &svr, Context &ctx);
void addAccountRoutes(httplib::Server &svr, Context &ctx);
void addConfigRoutes(httplib::Server &svr, Context &ctx);
void addSupportRoutes(httplib::Server &svr, Context &ctx);
void addExtrasRoutes(httplib::Server &svr, Context &ctx);
void addAdminRoutes(httplib::Server &svr, Context &ctx);

} // namespace devserver
