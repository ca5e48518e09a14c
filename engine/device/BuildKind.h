#pragma once

namespace engine {

// How the program was installed: from a store, run from the editor, or as a developer build.
enum class InstallMode { Store, Editor, DeveloperBuild };

// What kind of build is running. The test-build flag makes this a developer build: it is on in the Debug
// build and with --test-build. There is no editor, so the program is never installed from one.
class BuildKind {
public:
    static InstallMode installMode() { return isTestBuild() ? InstallMode::DeveloperBuild : InstallMode::Store; }
    static bool installedFromEditor() { return installMode() == InstallMode::Editor; }
    static bool isTestBuild() { return TestBuild(); }
    static void SetTestBuild(bool testBuild) { TestBuild() = testBuild; }
    // Compiled as the Debug build.
    static constexpr bool isDebugBuild() {
#ifdef KARTRACE_DEBUG_BUILD
        return true;
#else
        return false;
#endif
    }

private:
    static bool& TestBuild() {
        static bool testBuild = isDebugBuild();
        return testBuild;
    }
};

}  // namespace engine
