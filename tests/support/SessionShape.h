/*
 * Reduces a JSON object to an ordered list of member names and type names, and holds the lists
 * that a posted session is compared with. Shape walks one level and asks TypeOf for each value, so
 * a nested object appears just as "object" and needs a comparison of its own. Since the lists are
 * vectors, a missing, added, renamed or moved member makes them differ.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

// The members of a posted analytics session, in order, with their JSON types.
namespace testsupport {

// JSON type names as the shapes below spell them.
inline std::string TypeOf(const engine::Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "bool";
    // Whole numbers and fractions share one name, so a value may change between them without
    // changing the shape.
    if (value.is_number()) return "number";
    if (value.is_string()) return "string";
    if (value.is_array()) return "array";
    // What is left after the checks above is taken to be an object.
    return "object";
}

// The members of an object, in order, with their types.
inline std::vector<std::pair<std::string, std::string>> Shape(const engine::Json& object) {
    std::vector<std::pair<std::string, std::string>> shape;
    for (const auto& [name, value] : object.items()) shape.emplace_back(name, TypeOf(value));
    return shape;
}

// The outermost level. "session" is listed by type alone; its members are in the next list.
inline const std::vector<std::pair<std::string, std::string>> kAppShape = {
    {"device_key", "string"},          {"device_platform", "number"},        {"device_advertising_id", "string"},
    {"device_model", "string"},        {"device_os_version", "string"},      {"device_memory_size", "number"},
    {"device_processor_count", "number"}, {"device_processor_frequency", "number"},
    {"device_processor_type", "string"}, {"game_key", "string"},            {"game_version", "string"},
    {"game_ab_testing", "string"},     {"sdk_version", "string"},            {"session", "object"}};

// Arrays match whatever they contain, so an empty list of games and a filled one have the same
// shape.
inline const std::vector<std::pair<std::string, std::string>> kSessionShape = {
    {"key", "string"},           {"is_first", "bool"},          {"is_consent_flow_shown", "bool"},
    {"consent_flow_status", "number"}, {"nb_start", "number"},  {"nb_win", "number"},
    {"nb_lose", "number"},       {"playtime", "number"},        {"time_load", "number"},
    {"time_no_ads", "number"},   {"time_ads", "number"},        {"fps", "number"},
    {"fps_no_ads", "number"},    {"fps_ads", "number"},         {"app_tracking_status", "string"},
    {"push_notif_status", "string"}, {"tenjin", "object"},      {"bundleID", "string"},
    {"mmp", "string"},           {"mediation", "string"},       {"installerName", "string"},
    {"subplatform", "string"},   {"events", "object"},          {"games", "array"},
    {"inApps", "array"},         {"ads_interstitial", "array"}, {"ads_rewarded", "array"},
    {"ads_banner", "array"},     {"ads_inapp", "array"}};

// The "null" entries describe members that are present without a value. Once one of them holds
// text, its type becomes "string" and the comparison fails.
inline const std::vector<std::pair<std::string, std::string>> kAttributionShape = {
    {"is_init", "bool"},  {"advertising_id", "null"}, {"ad_network", "null"},
    {"campaign_id", "null"}, {"campaign_name", "null"}, {"site_id", "null"},
    {"referrer", "null"}, {"deferred_deeplink_url", "null"}, {"clicked_tenjin_link", "bool"},
    {"is_first_session", "bool"}};

}  // namespace testsupport
