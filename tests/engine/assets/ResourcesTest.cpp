/*
 * Fills a temporary assets directory with small files and checks what the resource loader makes of
 * them. Wav and WritePng produce valid media, while the JSON records exercise the two data asset
 * types declared here. The tests go from plain loading, through references, caching and reset, to
 * broken, missing and oversized files. Most compare pointers to prove that an asset is shared, and
 * count log entries to prove that a fault is reported the expected number of times. Failed loads
 * are remembered as well, which is why each bad record gets a path of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Image.h"

namespace {

// An element of a record's list, so that reading goes one level below the record's own fields.
struct Stat {
    std::string label;
    float value = 0;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("label", &Stat::label), engine::Field("value", &Stat::value));
    }
};

// Covers the kinds of field the tests read: text, numbers, references to other assets and a list
// of structures. The initial values matter, since a field left out of the file keeps its own.
class KartInfo : public engine::DataAsset {
public:
    std::string kartName = "none";
    float speed = 1;
    int price = 0;
    // Written in the file as a resource path and filled with the loaded asset.
    engine::Sprite* icon = nullptr;
    engine::TextAsset* story = nullptr;
    std::shared_ptr<const engine::AudioClip> horn;
    std::vector<Stat> stats;
    // Points to the record's own type, which lets a file refer to another record or to itself.
    KartInfo* rival = nullptr;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("kartName", &KartInfo::kartName), engine::Field("speed", &KartInfo::speed),
                               engine::Field("price", &KartInfo::price), engine::Field("icon", &KartInfo::icon),
                               engine::Field("story", &KartInfo::story), engine::Field("horn", &KartInfo::horn),
                               engine::Field("stats", &KartInfo::stats), engine::Field("rival", &KartInfo::rival));
    }
};
ENGINE_DATA_ASSET(KartInfo);

class BossKartInfo : public KartInfo {
public:
    int anger = 0;
    static constexpr auto Fields() {
        // The base's fields have to be joined in, or a file of this type could not set kartName.
        return std::tuple_cat(KartInfo::Fields(), std::make_tuple(engine::Field("anger", &BossKartInfo::anger)));
    }
};
ENGINE_DATA_ASSET(BossKartInfo);

// Builds a 16 bit PCM WAV file in memory. The samples are given interleaved when there is more
// than one channel.
std::string Wav(int rate, int channels, const std::vector<int16_t>& samples) {
    std::string out;
    // Copies the number's bytes as they lie in memory, which matches the format's little-endian
    // order on a little-endian machine.
    auto put32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The size after this field: 4 for WAVE, 24 for the format chunk with its header and 8 for the
    // data header make 36, plus the samples. Three samples take 6 bytes, which gives 42.
    put32(36 + data);
    out += "WAVEfmt ";
    // The length of the format chunk's body; the 1 that follows marks plain PCM.
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: at 22050 with one channel they are 44100 and 2.
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    out += "data";
    put32(data);
    out.append(reinterpret_cast<const char*>(samples.data()), data);
    return out;
}

class ResourcesTest : public enginetest::AssetsFixture {
protected:
    // Writes a picture filled with opaque red, a colour that can't be mistaken for the magenta
    // placeholder.
    void WritePng(const std::string& relative, int width, int height) {
        engine::Image image(width, height, {255, 0, 0, 255});
        const std::filesystem::path file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        // An ASSERT returns from the function it stands in, so this helper must return void, and a
        // failure here doesn't end the calling test.
        ASSERT_TRUE(image.WritePng(file.string()));
    }
};

}  // namespace

using engine::Resources;

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
    Write("Resources/I18n/EN.json", R"({"PLAY": "Play"})");
    Write("Resources/Sounds/Horn.wav", Wav(22050, 1, {0, 16384, -16384}));
    WritePng("Resources/Sprites/Flag.png", 3, 2);

    auto* text = Resources::Load<engine::TextAsset>("I18n/EN");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), R"({"PLAY": "Play"})");
    EXPECT_EQ(text->name(), "EN");
    EXPECT_EQ(text->path(), "I18n/EN");

    auto* clip = Resources::Load<engine::AudioClip>("Sounds/Horn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Horn");
    // Three mono samples are three frames.
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_EQ(clip->frequency(), 22050);

    auto* sprite = Resources::Load<engine::Sprite>("Sprites/Flag");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    // The second pixel of the second row, so more than the first pixel has to be right.
    EXPECT_EQ(sprite->image().At(1, 1), glm::u8vec4(255, 0, 0, 255));

    // Shared: the same object every time.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("I18n/EN"), text);
    // The shared form hands out the very object the plain pointer refers to.
    EXPECT_EQ(Resources::LoadShared<engine::AudioClip>("Sounds/Horn").get(), clip);
    // A missing asset, or one of another kind at that path, is none, without a log.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("I18n/FR"), nullptr);
    // The file is there but is text, so asking for a picture finds none.
    EXPECT_EQ(Resources::Load<engine::Sprite>("I18n/EN"), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ResourcesTest, LoadAllGoesThroughSubfoldersInPathOrder) {
    // Written out of order, so the sorted result can't come from the order of creation.
    Write("Resources/I18n/FR.json", "{}");
    Write("Resources/I18n/EN.json", "{}");
    Write("Resources/I18n/Old/DE.txt", "x");
    // A template also ends in .json, yet it is not a text asset and must be missing from the list.
    Write("Resources/I18n/Kart.template.json", R"({"objects": [{"name": "K"}]})");
    Write("Resources/Other/IT.json", "{}");
    std::vector<std::string> names;
    // The slash at the end of the folder's name makes no difference.
    for (auto* text : Resources::LoadAll<engine::TextAsset>("I18n/")) names.push_back(text->path());
    EXPECT_EQ(names, (std::vector<std::string>{"I18n/EN", "I18n/FR", "I18n/Old/DE"}));
    EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>("Nowhere").empty());
}

TEST_F(ResourcesTest, DataAssetsReadTheirFieldsAndReferToOtherAssets) {
    Write("Resources/Stories/Red.txt", "fast and red");
    Write("Resources/Sounds/Horn.wav", Wav(8000, 1, {1, 2}));
    WritePng("Resources/Sprites/Red.png", 1, 1);
    Write("Resources/Karts/Red.asset.json", R"({"type": "KartInfo", "fields": {
        "kartName": "Red", "speed": 0.1, "icon": "Sprites/Red", "story": "Stories/Red", "horn": "Sounds/Horn",
        "stats": [{"label": "grip", "value": 2.5}]}})");
    Write("Resources/Karts/Boss.asset.json", R"({"type": "BossKartInfo", "fields": {"kartName": "Boss", "anger": 9}})");

    auto* red = Resources::Load<KartInfo>("Karts/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->kartName, "Red");
    // Compared exactly: the number read must be the very float the literal gives.
    EXPECT_EQ(red->speed, 0.1f);
    // The file has no price, so the initial value remains.
    EXPECT_EQ(red->price, 0);
    // A reference and a direct load give the same object.
    EXPECT_EQ(red->icon, Resources::Load<engine::Sprite>("Sprites/Red"));
    EXPECT_EQ(red->story->text(), "fast and red");
    EXPECT_EQ(red->horn.get(), Resources::Load<engine::AudioClip>("Sounds/Horn"));
    ASSERT_EQ(red->stats.size(), 1u);
    EXPECT_EQ(red->stats[0].value, 2.5f);

    // Loading by a base type finds derived records; by the derived type, only those.
    const auto all = Resources::LoadAll<KartInfo>("Karts");
    ASSERT_EQ(all.size(), 2u);
    // Path order puts Karts/Boss before Karts/Red.
    EXPECT_EQ(all[0]->kartName, "Boss");
    // The cast is valid because the file names BossKartInfo as its type.
    EXPECT_EQ(static_cast<BossKartInfo*>(all[0])->anger, 9);
    EXPECT_EQ(Resources::LoadAll<BossKartInfo>("Karts").size(), 1u);
    EXPECT_EQ(Resources::Load<BossKartInfo>("Karts/Red"), nullptr);
}

TEST_F(ResourcesTest, AnAssetAskedForAgainIsTheOneLoadedFirstUntilAReset) {
    Write("Resources/Karts/Blue.asset.json", R"({"type": "KartInfo", "fields": {"kartName": "Blue", "rival": "Karts/Red"}})");
    Write("Resources/Karts/Red.asset.json", R"({"type": "KartInfo", "fields": {"kartName": "Red"}})");
    Write("Resources/Karts/Self.asset.json", R"({"type": "KartInfo", "fields": {"kartName": "Self", "rival": "Karts/Self"}})");

    auto* blue = Resources::Load<KartInfo>("Karts/Blue");
    ASSERT_NE(blue, nullptr);
    // Loading Blue already loaded Red for its rival field, and the later request returns that
    // object.
    EXPECT_EQ(Resources::Load<KartInfo>("Karts/Red"), blue->rival);
    // Slashes around a path name the same asset.
    EXPECT_EQ(Resources::Load<KartInfo>("/Karts/Blue/"), blue);
    // A file that refers to itself finds none while it loads, so it does not load, asked once or again.
    EXPECT_EQ(Resources::Load<KartInfo>("Karts/Self"), nullptr);
    EXPECT_EQ(Resources::Load<KartInfo>("Karts/Self"), nullptr);
    // Two requests but one error, as the failed load is remembered.
    EXPECT_EQ(log.Count("Karts/Self", engine::LogLevel::Error), 1);
    // A reset forgets what was loaded: the file is read again.
    Resources::Clear();
    // Read again only because of the Clear before it; pointers taken earlier are not used from
    // here on.
    Write("Resources/Karts/Blue.asset.json", R"({"type": "KartInfo", "fields": {"kartName": "New Blue"}})");
    ASSERT_NE(Resources::Load<KartInfo>("Karts/Blue"), nullptr);
    EXPECT_EQ(Resources::Load<KartInfo>("Karts/Blue")->kartName, "New Blue");
}

TEST_F(ResourcesTest, ABrokenFileIsReportedOnceWithTheFieldAndReadsAsNone) {
    // Two hundred nested arrays; the limit is 128, so the bracket in column 129 is the first one
    // refused.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The pairs hold bare pointers, so deep must stay alive as long as this table is used.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "KartInfo", "fields": {"speed": "fast"}})", "field \"speed\": expected a number"},
        {R"({"type": "KartInfo", "fields": {"colour": 1}})", "no field \"colour\""},
        {R"({"type": "NoSuchType"})", "unknown data asset type \"NoSuchType\""},
        {R"({"type": "KartInfo", "fields": {"story": "Texts/Missing"}})", "field \"story\": no asset \"Texts/Missing\""},
        {R"({"type": "KartInfo", "fields": {"stats": [{"label": 3}]}})", "field \"stats\": element 0: member \"label\""},
        {R"({"type": "KartInfo", "fields": {"price": 2.5}})", "field \"price\": expected a whole number"},
        {"{not json", "parse error"},
        {deep.c_str(), "nesting deeper than 128 levels at line 1, column 129"},
    };
    int n = 0;
    for (const auto& [text, message] : cases) {
        // A fresh name for each case, since a path that failed once is not reported again.
        const std::string name = "Karts/Bad" + std::to_string(n++);
        Write("Resources/" + name + ".asset.json", text);
        // Emptied so that the count below belongs to this case alone.
        log.Clear();
        EXPECT_EQ(Resources::Load<KartInfo>(name), nullptr) << text;
        // The second request must add no error, which the count of 1 then confirms.
        EXPECT_EQ(Resources::Load<KartInfo>(name), nullptr);
        ASSERT_EQ(log.Errors(), 1) << text;
        EXPECT_TRUE(log.Has(name + ".asset.json")) << log.Entries()[0].text;
        EXPECT_TRUE(log.Has(message)) << log.Entries()[0].text;
    }
}

TEST_F(ResourcesTest, BrokenOrMissingMediaAreLoggedWithTheirPathAndStoodInFor) {
    // The first four letters are right and the rest is not, so the file is recognised and then
    // fails to read.
    Write("Resources/Sounds/Cut.wav", "RIFF, and then nothing");
    Write("Resources/Sprites/Torn.png", "\x89PNG torn");
    Write("Resources/Karts/Red.asset.json",
          R"({"type": "KartInfo", "fields": {"icon": "Sprites/Gone", "horn": "Sounds/Cut"}})");
    const engine::AudioClip* silence = Resources::Load<engine::AudioClip>("Sounds/Cut");
    ASSERT_NE(silence, nullptr);
    // A broken sound becomes a clip without frames, so the caller gets an object and not null.
    EXPECT_EQ(silence->frames(), 0u);
    const engine::Sprite* placeholder = Resources::Load<engine::Sprite>("Sprites/Torn");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->image().At(0, 0), glm::u8vec4(255, 0, 255, 255));
    EXPECT_GE(log.Count((dir / "Resources/Sounds/Cut.wav").string(), engine::LogLevel::Error), 1);
    EXPECT_GE(log.Count((dir / "Resources/Sprites/Torn.png").string(), engine::LogLevel::Error), 1);

    // A reference to a picture that has no file at all: the one bad file leaves the rest loading.
    log.Clear();
    const KartInfo* red = Resources::Load<KartInfo>("Karts/Red");
    ASSERT_NE(red, nullptr);
    // A missing picture gets the same placeholder object as a torn one.
    EXPECT_EQ(red->icon, placeholder);
    EXPECT_EQ(red->horn.get(), silence);
    Write("Resources/Karts/Blue.asset.json", R"({"type": "KartInfo", "fields": {"icon": "Sprites/Gone"}})");
    ASSERT_NE(Resources::Load<KartInfo>("Karts/Blue"), nullptr);
    // The log was not cleared between Red and Blue, so this count covers both references to the
    // missing picture.
    EXPECT_EQ(log.Count("Sprites/Gone", engine::LogLevel::Error), 1) << "each missing file is reported once";
    // Asked for by path, a missing file is still none.
    EXPECT_EQ(Resources::Load<engine::Sprite>("Sprites/Gone"), nullptr);
}

TEST_F(ResourcesTest, PathsOutOfTheTreeReadAsNoneAndOversizedPicturesAreRefused) {
    // Lies directly above the Resources folder, where the first two paths would lead if they were
    // followed.
    Write("outside.txt", "not a resource");
    // One climbs at once, one goes down a folder before climbing out, and one is the parent
    // itself.
    for (const char* path : {"../outside", "Karts/../../outside", ".."}) {
        log.Clear();
        EXPECT_EQ(Resources::Load<engine::TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(log.Has("is not a path inside the resource tree")) << path;
    }
    // Listing a folder outside the tree is refused in the same way, with an empty result.
    EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>("..").empty());

    // A PNG header claiming 16000 x 16000 pixels (1 GB) over no data.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80, 8, 6, 0, 0, 0, 0x41, 0x7e, 0xdf, 0xde};
    // The size is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    Write("Resources/Sprites/Huge.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    log.Clear();
    const engine::Sprite* sprite = Resources::Load<engine::Sprite>("Sprites/Huge");
    EXPECT_TRUE(!sprite || sprite->width() < 16000);
    EXPECT_TRUE(log.Has("Huge.png")) << log.Entries().front().text;
    EXPECT_TRUE(log.Has("16000 x 16000 pixels; at most 4096 a side")) << log.Entries().front().text;
}
