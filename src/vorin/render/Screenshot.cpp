/*
 * Turns the window's pixels into PNG files. Requests only join one of two static queues; the two
 * Serve functions, run at different points of the frame, drain them through CaptureNow, which
 * reads with ReadPixels and writes with stb. A file therefore appears when its queue is served,
 * not when it is asked for. Nothing locks the queues, so requests and serving belong on one
 * thread.
 */
#include "vorin/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <filesystem>

#include "vorin/core/Log.h"
#include "vorin/render/Window.h"

// Our own private copy of the writer: static so it can't collide with another layer's.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vorin {

namespace {
std::vector<std::string>& Queue() {
    static std::vector<std::string> q;
    return q;
}

struct SceneRequest {
    std::string path;
    std::function<void(const std::string&, bool)> done;
};

std::vector<SceneRequest>& SceneQueue() {
    static std::vector<SceneRequest> q;
    return q;
}
}  // namespace

void Screenshot::Request(const std::string& path) { Queue().push_back(path); }
void Screenshot::RequestScene(const std::string& path, std::function<void(const std::string&, bool)> done) {
    SceneQueue().push_back({path, std::move(done)});
}
// Turns false as soon as a batch is swapped out for serving, which is before its files are
// written.
bool Screenshot::pending() { return !Queue().empty() || !SceneQueue().empty(); }

std::vector<std::uint8_t> Screenshot::ReadPixels(int& width, int& height) {
    Window* w = Window::Current();
    width = height = 0;
    if (!w) return {};
    width = w->width();
    height = w->height();
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must arrive without padding, as the copy below steps by exactly width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> out(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    // GL hands over the bottom row first, so the rows are mirrored: with a height of 3, output row
    // 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &out[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the window is opaque
    return out;
}

bool Screenshot::CaptureNow(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = ReadPixels(w, h);
    if (px.empty()) {
        Log::Warning("Screenshot '" + path + "' skipped: there is no window to read.");
        return false;
    }
    // With an error code a failed directory creation does not throw; it shows up as a failed write
    // below.
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::Error("Screenshot '" + path + "' could not be written.");
        return false;
    }
    Log::Info("Screenshot saved to " + path);
    return true;
}

void Screenshot::ServeSceneRequests() {
    // Taking the whole queue first lets a callback call RequestScene without disturbing this loop;
    // its request waits for the next call.
    std::vector<SceneRequest> due;
    due.swap(SceneQueue());
    for (SceneRequest& r : due) {
        const bool ok = CaptureNow(r.path);
        // Runs after a failed capture too, with ok false.
        if (r.done) r.done(r.path, ok);
    }
}

void Screenshot::ServeRequests() {
    std::vector<std::string> due;
    due.swap(Queue());
    for (const std::string& path : due) CaptureNow(path);
}

}  // namespace vorin
