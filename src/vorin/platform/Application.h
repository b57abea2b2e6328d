#pragma once
// Application, screen and quality settings as the game reads and writes them. This layer only
// holds the values; the window, renderer and frame pacing apply them.
#include <string>

namespace vorin {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class RuntimePlatform { LinuxPlayer, Android };

struct Application {
    static inline std::string companyName = "Dravenna Studio";
    static inline std::string productName = "Dravenna";
    static inline std::string version = "0.1";
    static inline std::string identifier = "com.dravenna.game";
    static inline bool isEditor = false;  // never the editor: we ship the player build only
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static inline int targetFrameRate = -1;  // -1: the platform's default (vsync)
    static inline bool runInBackground = true;
    static inline bool quitRequested = false;
    // Keep the log on even where the game would switch it off for players (--verbose, tests).
    static inline bool keepLogOn = false;
    static void Quit() { quitRequested = true; }
};

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;
    static inline float dpi = 96.0f;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    static inline bool autorotateToPortrait = false;
    static inline bool autorotateToPortraitUpsideDown = false;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    static inline int sleepTimeout = -2;  // -2 system setting, -1 never sleep
    // A resolution asked for by the game; the platform resizes its window to it on the next frame
    // and clears the request (headless: the size is simply taken).
    static inline bool resolutionRequested = false;
    static void SetResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
        resolutionRequested = true;
    }
};

struct QualitySettings {
    static inline int level = 2;          // 0 low .. 3 ultra
    static inline int antiAliasing = 2;   // multisample count 0/2/4/8
    static inline bool shadows = true;
    static inline float shadowDistance = 150.0f;
    static inline float renderScale = 1.0f;  // 0.25 .. 2
    static inline float lodBias = 1.0f;
    static inline bool colorCorrection = true;
    static inline int vSyncCount = 1;
    // Set when --quality chose the level for this run: the stored setting then leaves it alone.
    static inline bool levelFromCommandLine = false;
    static int GetQualityLevel() { return level; }
    static void SetQualityLevel(int l) { level = l < 0 ? 0 : (l > 3 ? 3 : l); }
    static int MultisampleCount() { return antiAliasing == 2 || antiAliasing == 4 || antiAliasing == 8 ? antiAliasing : 0; }
};

struct SystemInfo {
    static inline std::string deviceModel = "Desktop PC";
    static inline std::string deviceName = "Desktop";
    static inline std::string operatingSystem = "Linux";
    static inline int systemMemorySize = 8192;  // MB
    static inline std::string graphicsDeviceName = "unknown";
    // Fills deviceModel, operatingSystem and memory from the machine (called once by the app).
    static void Detect();
};

}  // namespace vorin
