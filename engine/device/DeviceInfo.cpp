/*
 * Collects facts about the machine from uname, sysconf, /proc, /sys and /etc/os-release into one
 * Facts object, which the first call to facts() builds and the getters then read. The device
 * identifier is loaded separately when first asked for, while language and screen size are looked
 * up on each call. SetGraphicsDevice and SetMemorySizes overwrite the collected values in place,
 * so later getters return the new ones.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/data/DataDirectory.h"
#include "engine/device/DeviceIdentifier.h"
#include "engine/graphics/Screen.h"

namespace engine {
namespace {

// Text made only of blanks gives "", which the callers treat the same as a missing value.
std::string Trim(std::string text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// A file that cannot be opened leaves the line empty, so a missing /sys entry reads as "" and the
// caller falls back.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The value of the first "name : value" line of /proc/cpuinfo with that name.
std::string CpuInfo(std::string_view name) {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        // The name is trimmed because /proc/cpuinfo pads it with tabs before the colon. Only the
        // first colon splits the line, so later ones stay in the value.
        if (colon != std::string::npos && Trim(line.substr(0, colon)) == name) return Trim(line.substr(colon + 1));
    }
    return "";
}

std::string OsRelease() {
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // "PRETTY_NAME=" is 12 characters long.
        std::string value = line.substr(12);
        // Drops the first and last character when the value opens with a quote: "My Linux 1" in
        // quotes becomes My Linux 1. The size check keeps a lone quote from being cut.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

int ReadGraphicsMemory() {
    // Dedicated video memory when the driver tells it (bytes); software rendering has none of its own.
    for (int card = 0; card < 4; ++card) {
        const std::string path = "/sys/class/drm/card" + std::to_string(card) + "/device/mem_info_vram_total";
        const std::string text = FirstLine(path.c_str());
        // The first card that reports a size wins. Bytes become whole megabytes: 8589934592 gives
        // 8192.
        if (!text.empty()) return static_cast<int>(std::strtoll(text.c_str(), nullptr, 10) / (1024 * 1024));
    }
    return 0;
}

}  // namespace

// Filled once by the constructor, except deviceId, which stays unset until deviceUniqueIdentifier
// asks for it. The initial values remain where the system gives no answer.
struct DeviceInfo::Facts {
    std::optional<std::string> deviceId;
    std::string model, os, processorType;
    int systemMemory = 0, graphicsMemory = 0, shaderLevel = 0, processors = 1, frequency = 0;
    std::string application = "com.kartrace.game", version = KARTRACE_VERSION, installer;

    Facts() {
        // Zeroed first, so the strings are empty rather than undefined should uname fail.
        utsname system{};
        uname(&system);
        const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        // Trimming the joined text removes the stray space when either half is empty, and leaves
        // "" when both are, which selects the fallback below.
        model = Trim(vendor + " " + product);
        if (model.empty()) model = std::string("Linux ") + system.machine;

        const std::string release = OsRelease();
        os = (release.empty() ? std::string("Linux") : release) + " / Linux " + system.release + " " + system.machine;

        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
        // sysconf gives -1 when it cannot tell, and the size then stays 0. Widening before the
        // multiplication matters where long has 32 bits: 4194304 pages of 4096 bytes are 16384 MB.
        if (pages > 0 && pageSize > 0) systemMemory = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
        graphicsMemory = ReadGraphicsMemory();

        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        // hardware_concurrency may return 0 when unknown, so the count is kept at 1 or more.
        processors = online > 0 ? static_cast<int>(online) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const std::string maxFrequency = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        if (!maxFrequency.empty()) {
            frequency = static_cast<int>(std::strtol(maxFrequency.c_str(), nullptr, 10) / 1000);  // kHz
        } else {
            // Without cpufreq the "cpu MHz" line is used, with its fraction dropped: "2400.012"
            // gives 2400. If that line is missing too, strtod reads "" as 0.
            frequency = static_cast<int>(std::strtod(CpuInfo("cpu MHz").c_str(), nullptr));
        }
        processorType = CpuInfo("model name");
        // Some processors have no "model name" line in /proc/cpuinfo; the machine name, such as
        // aarch64, stands in.
        if (processorType.empty()) processorType = system.machine;
    }
};

// The local static is built on the first call and lives until exit, so the references the getters
// return stay valid. It is returned non-const because the setters write to the same object.
DeviceInfo::Facts& DeviceInfo::facts() {
    static Facts facts;
    return facts;
}

const std::string& DeviceInfo::deviceUniqueIdentifier() {
    auto& id = facts().deviceId;
    // Loaded here rather than in Facts, so asking for another fact neither reads nor creates the
    // identifier file.
    if (!id) id = DeviceIdentifier::LoadOrCreate(DataDirectory::Path());
    return *id;
}

const std::string& DeviceInfo::deviceModel() { return facts().model; }
const std::string& DeviceInfo::operatingSystem() { return facts().os; }
int DeviceInfo::systemMemorySize() { return facts().systemMemory; }
int DeviceInfo::graphicsMemorySize() { return facts().graphicsMemory; }
int DeviceInfo::graphicsShaderLevel() { return facts().shaderLevel; }
int DeviceInfo::processorCount() { return facts().processors; }
int DeviceInfo::processorFrequency() { return facts().frequency; }
const std::string& DeviceInfo::processorType() { return facts().processorType; }

SystemLanguage DeviceInfo::systemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // LANGUAGE is a list of preferences: "fr:en".
        const std::string_view text(value);
        // The first variable that is not empty decides alone, and only its first entry counts:
        // "fr:en" gives "fr". Without a colon, find returns npos and substr keeps the whole text.
        return SystemLanguageFromLocale(text.substr(0, text.find(':')));
    }
    return SystemLanguageFromLocale("");
}

int DeviceInfo::screenWidth() { return Screen::width(); }
int DeviceInfo::screenHeight() { return Screen::height(); }
void DeviceInfo::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

void DeviceInfo::SetGraphicsDevice(int memorySize, int shaderLevel) {
    // A driver that does not tell its memory leaves what the system reported.
    if (memorySize > 0) facts().graphicsMemory = memorySize;
    // Stored even when the memory size was not accepted.
    facts().shaderLevel = shaderLevel;
}

void DeviceInfo::SetMemorySizes(int systemMemory, int graphicsMemory) {
    facts().systemMemory = systemMemory;
    facts().graphicsMemory = graphicsMemory;
}

const std::string& DeviceInfo::applicationIdentifier() { return facts().application; }
const std::string& DeviceInfo::version() { return facts().version; }
const std::string& DeviceInfo::installerName() { return facts().installer; }

}  // namespace engine
