/*
 * Holds the list of car designs and serves it by name, by lookup and as registered templates that
 * build a car into a given root object. The name list, the lookup and the registration all read
 * the one design list, so their order and contents agree.
 */
#include "content/vehicles/Catalogue.h"

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/CarDesigns.h"
#include "vorin/core/Template.h"

namespace dravenna {

const std::vector<CarDesign>& CatalogueDesigns() {
    static const std::vector<CarDesign> designs = {
        cardesigns::StarterHatch(), cardesigns::KestrelGT(), cardesigns::SolanoCoupe(), cardesigns::BrawlerV8(),
        cardesigns::Ridgeback(),    cardesigns::VantorRS(),  cardesigns::AuroraS(),     cardesigns::HaulerV8(),
    };
    return designs;
}

const std::vector<std::string>& VehicleCatalogue() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const CarDesign& s : CatalogueDesigns()) n.push_back(s.name);
        return n;
    }();
    return names;
}

// The match is exact and case-sensitive; an unknown name gives null.
const CarDesign* FindCarDesign(const std::string& name) {
    for (const CarDesign& s : CatalogueDesigns())
        if (s.name == name) return &s;
    return nullptr;
}

void RegisterCatalogue() {
    // The lambda keeps a reference to its design, which stays valid because the list is static and
    // never resized.
    for (const CarDesign& design : CatalogueDesigns())
        vorin::Templates::Register(design.name, [&design](vorin::GameObject& root) { BuildCar(design, root); });
}

}  // namespace dravenna
