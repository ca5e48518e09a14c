#include "app/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/assets/AssetsDirectory.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/DataDirectoryLock.h"
#include "engine/data/Preferences.h"
#include "engine/frame/FrameSystems.h"
#include "engine/render/RenderSystem.h"
#include "engine/device/BuildKind.h"
#include "engine/scene/SceneManager.h"
#include "services/SimulatedAdMediation.h"

namespace app {

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        // One line: what was wrong, and where to look.
        std::fprintf(stderr, "kartrace: %s (kartrace --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", Usage().c_str());
        return 0;
    }
    std::error_code ec;
    if (!options->assetsDir.empty()) engine::AssetsDirectory::Set(options->assetsDir);
    if (!std::filesystem::is_directory(engine::AssetsDirectory::Path(), ec)) {
        std::fprintf(stderr, "kartrace: assets folder '%s' does not exist\n",
                     engine::AssetsDirectory::Path().c_str());
        return 2;
    }
    std::filesystem::create_directories(options->dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "kartrace: cannot create data directory '%s': %s\n", options->dataDir.c_str(),
                     ec.message().c_str());
        return 2;
    }
    // Two copies writing one save would overwrite each other's progress.
    const engine::DataDirectoryLock lock(options->dataDir);
    if (lock.state() == engine::DataDirectoryLock::State::Taken) {
        std::fprintf(stderr, "kartrace: another copy of the game uses the data directory '%s'\n",
                     options->dataDir.c_str());
        return 2;
    }
    if (options->testBuild) engine::BuildKind::SetTestBuild(true);
    const uint64_t seed =
        options->seed ? *options->seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    // So any run of a test build can be repeated with --seed.
    if (engine::BuildKind::isTestBuild()) engine::Log::Info("[Random] Seed " + std::to_string(seed));

    engine::DataDirectory::Set(options->dataDir);
    engine::Preferences::OpenInDataDirectory();
    engine::FrameSystems::Register();
    engine::SceneManager::Start();
    // A script that cannot be read or names an unknown command fails before anything runs.
    if (!options->script.empty() && !engine::ScriptRunner::Get().Load(options->script)) {
        engine::Preferences::Close();
        return 3;
    }

    // The desktop's advert network: ready a second after it starts, adverts filled in half a second; a
    // headless run closes each advert after two seconds, as a player would.
    services::SimulatedAdMediation::Settings ads;
    ads.readyDelay = 1.0f;
    ads.loadLatency = 0.5f;
    ads.fillRate = 0.9f;
    ads.headlessCloseAfter = 2.0f;
    ads.seed = options->seed ? *options->seed : 1;
    services::AdMediation::SetCurrent(std::make_unique<services::SimulatedAdMediation>(ads));

    // Frames drawn straight into the window take no frame-sized buffer of the renderer's own, but are gone
    // once shown: a script that takes screenshots keeps them.
    const auto& lines = engine::ScriptRunner::Get().lines();
    engine::RenderSystem::Get().SetDrawIntoWindow(
        std::none_of(lines.begin(), lines.end(), [](const engine::ScriptRunner::Line& l) { return l.command == "screenshot"; }));

    engine::Application::Config config;
    config.headless = options->headless;
    config.maxFrames = options->frames;
    engine::Application::Run(config);
    engine::Preferences::Close();
    return engine::ScriptRunner::Get().failed() ? 3 : 0;
}

}  // namespace app
