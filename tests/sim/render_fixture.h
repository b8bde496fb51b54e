// A fresh host with a renderer for each test, and what the tests look for in a picture.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/datarefs.h"
#include "host/host.h"
#include "render/render.h"

namespace xpsim::testing {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        config() = HostConfig{};
        configure(config());
        resetHost();
        ASSERT_TRUE(render::init()) << "the renderer needs an OpenGL context here";
        render::camera() = {};
    }
    void TearDown() override {
        render::shutdown();
        config() = HostConfig{};
        resetHost();
    }
    // The simulator the test runs on; by default the newest, rendering with the modern back end.
    virtual void configure(HostConfig &) {}
};

// The OpenGL renderer of 11.50, which still calls the legacy 3-D phases.
class OpenGLRenderTest : public RenderTest {
protected:
    void configure(HostConfig &c) override {
        c.xplaneVersion = kFirstModernVersion;
        c.renderer = Renderer::OpenGL;
    }
};

inline bool sameColour(render::Image::Pixel p, const float rgb[3], int tolerance = 2) {
    auto near = [&](int value, float wanted) { return std::abs(value - wanted * 255) <= tolerance; };
    return near(p.r, rgb[0]) && near(p.g, rgb[1]) && near(p.b, rgb[2]);
}

}  // namespace xpsim::testing
