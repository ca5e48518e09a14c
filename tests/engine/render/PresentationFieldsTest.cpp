/*
 * Builds objects from JSON templates and checks that the fields reach the mesh, material, particle
 * and sound components. Each test passes its components to Make, which writes a template, loads it
 * through Resources and instantiates it; the fixture's log then shows whether bad data was
 * reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

using namespace engine;

// Drawn pieces, particles and sounds as scene data gives them.
class PresentationFields : public enginetest::AssetsFixture {
protected:
    // Takes the components as JSON objects separated by commas, without the brackets around them.
    // The template always has the same name, so a test can load "Thing" again for a second
    // instance. Gives null if the template doesn't load.
    GameObject* Make(const std::string& components) {
        Write("Resources/Thing.template.json", R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}");
        const auto* original = Resources::Load<ObjectTemplate>("Thing");
        return original ? original->Instantiate() : nullptr;
    }
};

TEST_F(PresentationFields, APrimitiveWithAColourIsASharedUnitMeshAndALitMaterial) {
    GameObject* a = Make(R"({"type": "MeshFilter", "fields": {"primitive": "Box"}},
                            {"type": "MeshRenderer", "fields": {"color": [1, 0.5, 0, 1]}})");
    ASSERT_NE(a, nullptr);
    const auto& mesh = a->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // The bounds are one unit along each axis, so an object's scale is also its size.
    EXPECT_EQ(mesh->boundsMax() - mesh->boundsMin(), Vec3(1.0f));
    ASSERT_NE(a->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Vec4(1, 0.5f, 0, 1));
    // Every filter that names the primitive shares its mesh.
    GameObject* b = Resources::Load<ObjectTemplate>("Thing")->Instantiate();
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    EXPECT_EQ(MeshFilter::UnitPrimitive("Sphere"), MeshFilter::UnitPrimitive("Sphere"));
    // Renderers that look alike share their material; one that changes its look changes a copy of its own.
    MeshRenderer& first = *a->GetComponent<MeshRenderer>();
    MeshRenderer& second = *b->GetComponent<MeshRenderer>();
    // Compares the pointers: the same colour in the data must give one material object, not two
    // equal ones.
    EXPECT_EQ(second.sharedMaterial(), first.sharedMaterial());
    // material() gives this renderer its own copy first, and sharedMaterial() then returns that
    // copy. Changing the colour through sharedMaterial() would recolour the first object too.
    second.material()->SetColor({0, 0, 1, 1});
    EXPECT_EQ(first.sharedMaterial()->color(), Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(second.sharedMaterial()->color(), Vec4(0, 0, 1, 1));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PresentationFields, AnUnknownPrimitiveDrawsNothingAndSaysSo) {
    GameObject* a = Make(R"({"type": "MeshFilter", "fields": {"primitive": "Teapot"}}, {"type": "MeshRenderer"})");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    // The renderer names no colour here, so it has no material either; the one error comes from
    // the unknown primitive.
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(log.Count("Teapot", LogLevel::Error), 1);
}

TEST_F(PresentationFields, AnEmitterTakesItsPresetAndASourceItsClipAndSettings) {
    GameObject* a = Make(R"({"type": "ParticleEmitter", "fields": {"preset": "Boost"}},
                            {"type": "AudioSource", "fields": {"volume": 0.25, "pitch": 1.5, "loop": true,
                                                               "playOnAwake": false, "spatialBlend": 1,
                                                               "maxDistance": 40}})");
    ASSERT_NE(a, nullptr);
    const ParticleSettings boost = ParticleSettings::Boost();
    // Compared with the preset itself, not a number, so the preset can be tuned without touching
    // this test.
    EXPECT_EQ(a->GetComponent<ParticleEmitter>()->settings().rate, boost.rate);
    // Taking a preset does not start the emitter.
    EXPECT_FALSE(a->GetComponent<ParticleEmitter>()->isPlaying());
    const AudioSource& source = *a->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
    EXPECT_TRUE(source.loop());
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_FLOAT_EQ(source.spatialBlend(), 1);
    EXPECT_FLOAT_EQ(source.maxDistance(), 40);
}

}  // namespace
