#include "engine/reflection/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"

namespace tam {
namespace {

class Appliance : public Behaviour {
  public:
    static constexpr std::string_view TypeName = "Appliance";
    int watts = 0;
    void SwitchOff() { watts = 0; }
};

class Kettle : public Appliance {
  public:
    TAM_COMPONENT(Kettle)
    float litres = 1;
};

// A subclass that leaves out TAM_COMPONENT would take its base's name and frame passes (its own
// Update would never run): registering or adding it does not compile.
class Toaster : public Kettle {};
static_assert(!namesItself<Toaster>());
static_assert(namesItself<Kettle>() && namesItself<Appliance>());

// Another kettle, in another part of the game, that names itself the same.
namespace garden {
class Kettle : public Component {
  public:
    TAM_COMPONENT(Kettle)
};
}  // namespace garden

using Lines = std::vector<std::string>;

TEST(ComponentRegistryTest, ABaseRegisteredLaterStillLendsItsFieldsAndOperations) {
    ComponentRegistry registry;
    registry.add<Kettle>().base<Appliance>().field("litres", &Kettle::litres);
    EXPECT_EQ(registry.problems(),
              Lines{"component type Kettle takes its fields from Appliance, which is not "
                    "registered"});
    EXPECT_EQ(registry.find("Kettle")->field("watts"), nullptr);

    registry.addBase<Appliance>()
        .field("watts", &Appliance::watts)
        .op("SwitchOff", &Appliance::SwitchOff);
    EXPECT_EQ(registry.problems(), Lines{});
    const TypeInfo& kettle = *registry.find("Kettle");
    Lines names;
    for (const FieldInfo* field : kettle.fields()) {
        names.push_back(field->name);
    }
    EXPECT_EQ(names, (Lines{"watts", "litres"})) << "the base's fields come first";
    Kettle made;
    made.watts = 2000;
    ASSERT_NE(kettle.operation("SwitchOff"), nullptr);
    kettle.operation("SwitchOff")->call(made, Json());
    EXPECT_EQ(made.watts, 0);
    EXPECT_FALSE(registry.find("Appliance")->create) << "a base entry makes no component";
    EXPECT_EQ(registry.find("Kettle")->create()->typeName(), "Kettle");
}

TEST(ComponentRegistryTest, ATypeThatTakesAnotherTypesNameIsReported) {
    ComponentRegistry registry;
    registry.add<Kettle>();
    registry.add<Kettle>();
    EXPECT_EQ(registry.problems(), Lines{}) << "registering a type again is allowed";
    registry.add<garden::Kettle>();
    EXPECT_EQ(registry.problems(), Lines{"component type Kettle is claimed by two classes"});
}

}  // namespace
}  // namespace tam
