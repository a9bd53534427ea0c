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

// A layer's registrar that asks for the one beneath it, as the game's asks for the platform's.
void registerAppliances(ComponentRegistry& registry) {
    registry.addBase<Appliance>().field("watts", &Appliance::watts);
}
void registerKitchen(ComponentRegistry& registry) {
    registry.registerOnce(&registerAppliances);
    registry.add<Kettle>().base<Appliance>().field("litres", &Kettle::litres);
}

// Asked for again by a program, a test or another layer, a registrar adds nothing more: the
// entries, and the operations that delayed calls point at, stay the ones made first.
TEST(ComponentRegistryTest, ARegistrarRunsOncePerRegistryHoweverOftenItIsAskedFor) {
    ComponentRegistry registry;
    registry.registerOnce(&registerAppliances);
    const TypeInfo* appliance = registry.find("Appliance");
    const FieldInfo* watts = appliance->field("watts");
    registry.registerOnce(&registerKitchen);
    registry.registerOnce(&registerKitchen);
    registry.registerOnce(&registerAppliances);
    EXPECT_EQ(registry.problems(), Lines{});
    EXPECT_EQ(registry.find("Appliance")->field("watts"), watts);
    EXPECT_EQ(registry.find("Kettle")->fields().size(), 2u) << "watts and litres, once each";

    ComponentRegistry another;
    another.registerOnce(&registerKitchen);
    EXPECT_NE(another.find("Kettle"), nullptr) << "each registry gets its own entries";
    EXPECT_EQ(another.problems(), Lines{}) << "the kitchen brought the appliances it builds on";
}

}  // namespace
}  // namespace tam
