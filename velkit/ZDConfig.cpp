/*
 * Registers the configuration asset and its editor annotations, and supplies the few methods that
 * need engine services: device identifier, warning log and loading. The annotations are added
 * during static initialisation, through a constant that exists to run that function.
 */
#include "velkit/ZDConfig.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/FieldAnnotations.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "velkit/Attributes/ZdBoolShowAttribute.h"
#include "velkit/Attributes/ZdReadOnlyAttribute.h"

ENGINE_DATA_ASSET(ZDConfig);

namespace {

// How the editor shows the asset: fields shown only while a switch is on, and the imported service keys
// read-only. The game never reads these.
bool AnnotateForInspector() {
    using engine::FieldAnnotations;
    const std::pair<const char*, const char*> shownWhen[] = {
        {"VibrationDebugLog", "Vibration"},
        {"UseBannersInEditor", "UseBanners"},
        {"TransparentBannerBackground", "UseBanners"},
        {"firstInterstitialDelay", "useCustomFirstInterDelay"},
        {"newSettingsWindowTemplate", "overrideSettingsWindow"},
    };
    for (const auto& [field, source] : shownWhen) FieldAnnotations::Add<ZDConfig>(field, ZdBoolShowAttribute(source, true));
    FieldAnnotations::Add<ZDConfig::Notification>("numberBadge", ZdBoolShowAttribute("optionBadge", true));
    // Turns true at the field "Name" and stays true, so that field and those after it in
    // ZDConfig::Fields() become read-only. Moving an entry across "Name" changes whether it can be
    // edited.
    bool imported = false;
    std::apply([&](const auto&... field) {
        ((imported = imported || std::string(field.name) == "Name",
          imported ? FieldAnnotations::Add<ZDConfig>(field.name, ZdReadOnlyAttribute{}) : false),
         ...);
    }, ZDConfig::Fields());
    return true;
}

const bool annotated [[maybe_unused]] = AnnotateForInspector();

}  // namespace

// Reads nothing from the asset, so the answer does not depend on the instance.
const std::string& ZDConfig::deviceKey() const { return engine::DeviceInfo::deviceUniqueIdentifier(); }

void ZDConfig::LogWarning(const std::string& msg) { engine::Log::Warning("[Velkit][CONFIG]" + msg); }

std::shared_ptr<ZDConfig> ZDConfig::Create() { return engine::Resources::LoadShared<ZDConfig>("ZDConfigData"); }
