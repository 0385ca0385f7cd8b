// Support tickets, operator replies, unread counts, client error reports.

#include "fixture.h"

namespace devserver::test {
namespace {

class SupportTest : public ServerTest {};

TEST_F(SupportTest, TicketLifeCycleWithAnOperatorReply)
{
    auto a = newAccount();
    json ticket = {{"subject", "[Connection] Drops every hour"},
                   {"category", "connection"},
                   {"body", "Drops every hour"},
                   {"context", {{"platform", "windows"}, {"tunnel_state", "connected"}}},
                   {"logs", "line 1\nline 2"}};
    auto created = call("POST", "/v1/support/tickets", ticket, a.access);
    ASSERT_EQ(created.status, 201) << created.body;
    auto id = created.data()["id"].get<std::string>();
    EXPECT_TRUE(created.data()["number"].is_number_integer());
    auto stored = ctx().db->one("SELECT context, logs FROM tickets WHERE id = ?", {id});
    EXPECT_EQ(json::parse(stored->str(0))["tunnel_state"], "connected");
    EXPECT_EQ(stored->str(1), "line 1\nline 2");

    auto unread = [&] {
        return call("GET", "/v1/support/unread-count", nullptr, a.access).data()["count"];
    };
    EXPECT_EQ(unread(), 0);
    EXPECT_EQ(
        admin("POST", "/admin/tickets/" + id + "/replies", {{"body", "Try Amsterdam"}}).status,
        201);
    EXPECT_EQ(unread(), 1);

    auto list = call("GET", "/v1/support/tickets?status=all", nullptr, a.access).data()["tickets"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["status"], "pending");
    EXPECT_EQ(list[0]["subject"], ticket["subject"]);

    auto thread = call("GET", "/v1/support/tickets/" + id, nullptr, a.access).data();
    ASSERT_EQ(thread["messages"].size(), 2u);
    EXPECT_EQ(thread["messages"][0]["author_type"], "user");
    EXPECT_EQ(thread["messages"][1]["author_type"], "operator");
    EXPECT_EQ(thread["ticket"]["id"], id);
    EXPECT_EQ(unread(), 0) << "reading the thread marks the reply read";

    EXPECT_EQ(
        call("POST", "/v1/support/tickets/" + id + "/messages", {{"body", "Thanks"}}, a.access)
            .status,
        201);
    EXPECT_EQ(
        call("POST", "/v1/support/tickets/" + id + "/messages", {{"body", "  "}}, a.access).status,
        400);
    EXPECT_EQ(call("GET", "/v1/support/tickets/" + id, nullptr, a.access).data()["messages"].size(),
              3u);
    EXPECT_EQ(call("GET", "/v1/support/tickets/tkt_none", nullptr, a.access).status, 404);
}

TEST_F(SupportTest, AnonymousTicketsAndBadCategories)
{
    auto a = newAccount();
    struct Case {
        json body;
        int status;
    } cases[] = {
        {{{"subject", "[Other] x"}, {"category", "other"}, {"body", "x"}, {"anonymous", true}},
         201},
        {{{"subject", "[Other] x"}, {"category", "refunds"}, {"body", "x"}}, 400},
        {{{"subject", "[Other] x"}, {"category", "other"}, {"body", ""}}, 400},
        {{{"subject", "[Other] x"}, {"category", "other"}, {"body", "x"}, {"context", "no"}}, 400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(call("POST", "/v1/support/tickets", c.body, a.access).status, c.status)
            << c.body.dump();
    EXPECT_EQ(call("GET", "/v1/support/unread-count").status, 401);
}

TEST_F(SupportTest, ClientErrorReportsAreKept)
{
    auto a = newAccount();
    json report = {{"message", "start failed: timeout"},
                   {"server_addr", "127.0.0.1:1"},
                   {"sni", "x.test"},
                   {"client_version", "korvan-windows/0.1.0"},
                   {"platform", "windows"}};
    EXPECT_EQ(call("POST", "/v1/support/client-errors", report, a.access).status, 202);
    EXPECT_EQ(call("POST", "/v1/support/client-errors", report).status, 401);
    auto row = ctx().db->one("SELECT message, sni FROM client_errors WHERE account_id = ?", {a.id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->str(0), "start failed: timeout");
    EXPECT_EQ(row->str(1), "x.test");
}

} // namespace
} // namespace devserver::test
