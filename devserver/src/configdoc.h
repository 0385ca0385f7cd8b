#pragma once
// The account's configuration document, the node list and the public locations list.

#include "http.h"

namespace devserver {

struct Selection {
    std::string country, city, serverId;
    std::string entryCountry, entryCity, entryServerId;
    static Selection fromQuery(const httplib::Request &req);
};

/// The document for the account's plan and the selection; 404 when the account is gone.
json buildConfig(Context &ctx, const std::string &accountId, const Selection &selection);
/// Strong ETag of a serialised document.
std::string strongEtag(const std::string &body);
/// Every enabled server with its live loopback address.
json nodesJson(Context &ctx);
/// Countries, cities and servers for the locations view.
json locationsJson(Context &ctx);

} // namespace devserver
