#include "content/vehicles/Catalogue.h"

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/CarSpecs.h"
#include "vorin/core/Template.h"

namespace dravenna {

const std::vector<CarSpec>& CatalogueSpecs() {
    static const std::vector<CarSpec> specs = {
        carspecs::StarterHatch(), carspecs::KestrelGT(), carspecs::SolanoCoupe(), carspecs::BrawlerV8(),
        carspecs::Ridgeback(),    carspecs::VantorRS(),  carspecs::AuroraS(),     carspecs::HaulerV8(),
    };
    return specs;
}

const std::vector<std::string>& VehicleCatalogue() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const CarSpec& s : CatalogueSpecs()) n.push_back(s.name);
        return n;
    }();
    return names;
}

const CarSpec* FindCarSpec(const std::string& name) {
    for (const CarSpec& s : CatalogueSpecs())
        if (s.name == name) return &s;
    return nullptr;
}

void RegisterCatalogue() {
    for (const CarSpec& spec : CatalogueSpecs())
        vorin::Templates::Register(spec.name, [&spec](vorin::GameObject& root) { BuildCar(spec, root); });
}

}  // namespace dravenna
