/*
 * Holds the service library's settings as members with defaults, plus tables that tie stored names
 * to those members. Fields() links the asset to the object, and the editor annotations walk it
 * too, so both the names and the order in it matter. The sound and vibration managers read their
 * switches here at each request and combine them with the player's own choices; a switch that is
 * off here wins. Two settings are private and are read through getters.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/data/JsonFields.h"
#include "velkit/ZDLogCategories.h"

// The service library's configuration: one read-only data asset, "ZDConfigData", that the hub references.
// At run time only the hub changes it (in memory), clearing the optional logs outside test builds.
class ZDConfig : public engine::DataAsset {
public:
    // A local notification; nothing reads these at run time.
    struct Notification {
        std::string key;
        std::string title;
        std::string message;
        int minutes = 0;
        bool repeats = false;
        bool optionAlert = true;
        bool optionSound = true;
        bool optionBadge = true;
        // The editor shows this only while optionBadge is on; the value itself stays stored either
        // way.
        int numberBadge = 0;

        // Pairs each stored name with its member. A member added above needs an entry here too, or
        // code that goes through this list will not see it.
        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("key", &Notification::key), engine::Field("title", &Notification::title),
                                   engine::Field("message", &Notification::message),
                                   engine::Field("minutes", &Notification::minutes),
                                   engine::Field("repeats", &Notification::repeats),
                                   engine::Field("optionAlert", &Notification::optionAlert),
                                   engine::Field("optionSound", &Notification::optionSound),
                                   engine::Field("optionBadge", &Notification::optionBadge),
                                   engine::Field("numberBadge", &Notification::numberBadge));
        }
    };

    // A constant of the code and not part of Fields(), so an asset cannot change it.
    static inline const std::string VERSION = "2.10.1";

    std::string gameZdId;
    // Off by default, and while off VibrationManager refuses every request, whatever the player
    // chose.
    bool Vibration = false;
    bool VibrationDebugLog = false;
    // While off, SoundManager plays no new effect, even if the player has effects switched on and
    // the volume up.
    bool SoundEffect = false;
    // The same gate for music: PlayMusic and UnPauseMusic do nothing while this is off.
    bool SoundMusic = false;
    bool NotifAuthorizationAlert = true;
    bool NotifAuthorizationBadge = true;
    bool NotifAuthorizationSound = true;
    std::vector<Notification> NotificationsAuto;
    uint32_t ABVersion = 1;
    std::string ABForcedSample;
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    // Filled from either "UseBanners" or the older name "BannerDisplayOnInit". The editor hides
    // the two banner options below while it is off.
    bool UseBanners = true;
    bool UseBannersInEditor = true;
    bool TransparentBannerBackground() const { return transparentBannerBackground_; }
    float InterstitialInterval = 20;
    bool rewardedResetDelay = false;
    bool useCustomFirstInterDelay = false;
    // Shown in the editor only while useCustomFirstInterDelay is on, though the member holds a
    // value either way.
    float firstInterstitialDelay = 300;
    bool PauseGameDuringAd() const { return pauseGameDuringAd_; }
    ZDLogCategories activeLogs = ZDLogCategories::None;
    bool overrideSettingsWindow = false;
    // The resource path of the settings window template used in place of the library's own when
    // overrideSettingsWindow is on.
    std::string newSettingsWindowTemplate;
    // From here on the editor treats the values as imported and read-only, because
    // AnnotateForInspector marks "Name" and every entry after it in Fields().
    std::string Name;
    std::string SocialAppId;
    std::string SocialClientToken;
    std::string appleId;
    bool MmpAttribution = true;
    std::string AdsNetworkAndroidAppId;
    std::string AdsNetworkIosAppId;
    std::string IosInterstitial;
    std::string IosRewarded;
    std::string IosBanner;
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;
    std::string SecondaryIosAppID;
    std::string SecondaryIosInterstitial;
    std::string SecondaryIosRewarded;
    std::string SecondaryIosBanner;
    std::string SecondaryAndroidAppID;
    std::string SecondaryAndroidInterstitial;
    std::string SecondaryAndroidRewarded;
    std::string SecondaryAndroidBanner;

    // The device's unique identifier.
    const std::string& deviceKey() const;
    // "[Velkit][CONFIG]" directly followed by the message, as a warning.
    static void LogWarning(const std::string& msg);
    // The asset "ZDConfigData", or none when it is missing or of another type.
    static std::shared_ptr<ZDConfig> Create();

    static constexpr auto Fields() {
        using C = ZDConfig;
        using engine::Field;
        // Order counts: entries from "Name" on become read-only in the editor, so a new setting
        // meant for editing by hand belongs before it. A stored name need not equal its member's,
        // as the older banner names show. Renaming an entry cuts off assets saved under the
        // previous name, unless that name is kept as an extra entry for the same member.
        return std::make_tuple(
            Field("gameZdId", &C::gameZdId), Field("Vibration", &C::Vibration),
            Field("VibrationDebugLog", &C::VibrationDebugLog), Field("SoundEffect", &C::SoundEffect),
            Field("SoundMusic", &C::SoundMusic), Field("NotifAuthorizationAlert", &C::NotifAuthorizationAlert),
            Field("NotifAuthorizationBadge", &C::NotifAuthorizationBadge),
            Field("NotifAuthorizationSound", &C::NotifAuthorizationSound),
            Field("NotificationsAuto", &C::NotificationsAuto), Field("ABVersion", &C::ABVersion),
            Field("ABForcedSample", &C::ABForcedSample), Field("ABSamples", &C::ABSamples),
            Field("ABDebugLog", &C::ABDebugLog),
            // Names of older assets, read into their new fields.
            Field("BannerDisplayOnInit", &C::UseBanners), Field("BannerDisplayOnInitEditor", &C::UseBannersInEditor),
            Field("UseBanners", &C::UseBanners),
            Field("UseBannersInEditor", &C::UseBannersInEditor),
            Field("TransparentBannerBackground", &C::transparentBannerBackground_),
            Field("InterstitialInterval", &C::InterstitialInterval), Field("rewardedResetDelay", &C::rewardedResetDelay),
            Field("useCustomFirstInterDelay", &C::useCustomFirstInterDelay),
            Field("firstInterstitialDelay", &C::firstInterstitialDelay),
            Field("PauseGameDuringAd", &C::pauseGameDuringAd_), Field("activeLogs", &C::activeLogs),
            Field("overrideSettingsWindow", &C::overrideSettingsWindow),
            Field("newSettingsWindowTemplate", &C::newSettingsWindowTemplate), Field("Name", &C::Name),
            Field("SocialAppId", &C::SocialAppId), Field("SocialClientToken", &C::SocialClientToken),
            Field("appleId", &C::appleId), Field("MmpAttribution", &C::MmpAttribution),
            Field("AdsNetworkAndroidAppId", &C::AdsNetworkAndroidAppId),
            Field("AdsNetworkIosAppId", &C::AdsNetworkIosAppId), Field("IosInterstitial", &C::IosInterstitial),
            Field("IosRewarded", &C::IosRewarded), Field("IosBanner", &C::IosBanner),
            Field("AndroidInterstitial", &C::AndroidInterstitial), Field("AndroidRewarded", &C::AndroidRewarded),
            Field("AndroidBanner", &C::AndroidBanner), Field("SecondaryIosAppID", &C::SecondaryIosAppID),
            Field("SecondaryIosInterstitial", &C::SecondaryIosInterstitial),
            Field("SecondaryIosRewarded", &C::SecondaryIosRewarded), Field("SecondaryIosBanner", &C::SecondaryIosBanner),
            Field("SecondaryAndroidAppID", &C::SecondaryAndroidAppID),
            Field("SecondaryAndroidInterstitial", &C::SecondaryAndroidInterstitial),
            Field("SecondaryAndroidRewarded", &C::SecondaryAndroidRewarded),
            Field("SecondaryAndroidBanner", &C::SecondaryAndroidBanner));
    }

private:
    // Reachable by name through Fields(), which as a member may point at private data; other code
    // gets only the getters.
    bool transparentBannerBackground_ = false;
    bool pauseGameDuringAd_ = true;
};
