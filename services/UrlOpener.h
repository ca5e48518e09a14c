#pragma once

#include <memory>
#include <string>
#include <vector>

namespace services {

// Opens a web or store page outside the game. The desktop's opener hands the address to the desktop
// (its default browser or handler); a headless run has no desktop, so the address is only recorded and
// logged. Every address asked for is kept, in order, for the run.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    void OpenURL(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

    // The process's opener; the desktop's until someone installs another.
    static UrlOpener& Current();
    // Makes `opener` current and hands back the one it replaces; null restores the default.
    static std::unique_ptr<UrlOpener> SetCurrent(std::unique_ptr<UrlOpener> opener);

protected:
    // Hands the address on; false when nothing took it.
    virtual bool Open(const std::string& url);

private:
    std::vector<std::string> opened_;
};

}  // namespace services
