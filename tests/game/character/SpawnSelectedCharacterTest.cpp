// The on-foot body that takes the chosen model: the saved or forced gender picks the model, which is made
// under the body at its origin, and the body's own animator drives the model's skeleton from then on.
#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "game/character/CharacterKeys.h"
#include "game/character/OnFootHelpers.h"

namespace {

using namespace hy;

// Registers a male and a female template, each with its own Avatar, so the skeleton a body ends up
// with shows which model was made.
struct SpawnCharacter : testsupport::EmptySceneTest {
    std::shared_ptr<Avatar> male = std::make_shared<Avatar>(), female = std::make_shared<Avatar>();
    std::string dir;
    void SetUp() override {
        // Set before the base fixture starts, so that nothing it does can reach an earlier test's
        // data folder.
        dir = testsupport::freshDataFolder("hy-spawn");
        EmptySceneTest::SetUp();
        for (bool man : {true, false}) {
            AvatarPtr avatar = man ? male : female;
            const std::string name = man ? "Male_Combined_HP Variant" : "Female_Combined_HP Variant";
            // Captures by value, because the template is built on demand, after these loop
            // variables are gone.
            resources::addLazyTemplate(name, [name, avatar] {
                return makeTemplate(name, [avatar](Object& o) { o.add<Animator>().avatar = avatar; });
            });
        }
    }
    void TearDown() override {
        // Templates and the stored gender are global, so they are cleared for the tests that
        // follow.
        resources::clear();
        prefs::deleteKey(CharacterKeys::GenderSelected);
        EmptySceneTest::TearDown();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(SpawnCharacter, TheChosenModelIsMadeAtTheBodysOriginAndTheBodysAnimatorTakesItsSkeleton) {
    struct Case {
        int saved, testing;
        bool male;
    };
    // A saved 1 means male and 2 female, and a testing value other than 0 overrides it: saved 2
    // with testing 1 gives the male model.
    for (Case c : {Case{1, 0, true}, Case{2, 0, false}, Case{2, 1, true}, Case{1, 2, false}}) {
        prefs::setInt(CharacterKeys::GenderSelected, c.saved);
        Object& body = Object::create("Character");
        // An offset and a scale of 2 make local and world values differ: the model sits at local 0
        // but world (5, 0, -3), and keeps a local scale of 1.
        body.transform().setPosition({5, 0, -3});
        body.transform().setLocalScale(Vec3(2));
        auto& animator = body.add<Animator>();
        auto& spawn = body.add<SpawnSelectedCharacter>();
        spawn.testingvalue = c.testing;
        frames(1);
        EXPECT_EQ(spawn.maleGender, c.male) << c.saved << "/" << c.testing;
        ASSERT_EQ(body.children().size(), 1u);
        Object& model = *body.children().front();
        // Matches the start only, so the name may carry a suffix. The male name cannot match a
        // female model, since the search is held to position 0.
        EXPECT_EQ(model.name.rfind(c.male ? "Male_Combined_HP Variant" : "Female_Combined_HP Variant", 0), 0u)
            << model.name;
        EXPECT_EQ(model.transform().localPosition(), Vec3(0));
        EXPECT_EQ(model.transform().localScale(), Vec3(1));
        EXPECT_EQ(model.transform().position(), Vec3(5, 0, -3));
        EXPECT_EQ(animator.avatar, c.male ? AvatarPtr(male) : AvatarPtr(female));
        // One more frame lets the removal of the model's animator take effect.
        frames(1);
        EXPECT_FALSE(model.has<Animator>()) << "the model's own animator is gone: the body's drives it";
        Object::destroy(&body);
        frames(1);
    }
}

}  // namespace
