#pragma once

// Fixture for tests that drive the loaded core: a private log folder, a fault file, and a
// stopped core after every test.
#include "coreapi.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/korvan-core-test.XXXXXX";
        m_dir = ::mkdtemp(pattern);
        m_faultFile = m_dir / "faults.json";
        ::setenv("LOCALAPPDATA", (m_dir / "appdata").c_str(), 1);
        ::setenv("KORVAN_CORE_FAULTS", m_faultFile.c_str(), 1);
    }

    void TearDown() override
    {
        std::filesystem::remove(m_faultFile);
        core().text(core().stopTunnel());
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    static CoreApi &core() { return CoreApi::instance(); }

    void setFaults(const std::string &json) const { std::ofstream(m_faultFile) << json; }

    // A valid proxy configuration on a free loopback port, with the given keys replaced.
    static std::string config(const nlohmann::json &changes = nlohmann::json::object())
    {
        nlohmann::json c = {
            {"server", "127.0.0.1:443"}, {"transport", "tls"}, {"sni", "cdn.example"},
            {"user_id", "user-1"},       {"psk", ""},          {"listen", "127.0.0.1:0"}};
        c.update(changes);
        return c.dump();
    }

    // Starts a proxy session and returns its listen address.
    std::string startProxy() const
    {
        const std::string result = core().text(core().startTunnel(config().c_str()));
        EXPECT_EQ(result, "");
        return core().text(core().getListenAddr());
    }

    static nlohmann::json stats()
    {
        return nlohmann::json::parse(core().text(core().getStats()), nullptr, false);
    }

    std::string logText() const
    {
        std::ifstream in(m_dir / "appdata" / "korvan" / "korvan.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_faultFile;
};
