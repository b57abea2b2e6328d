#include "content/traffic/TownTraffic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/map/MapLayout.h"
#include "content/map/TownMap.h"
#include "content/traffic/TrafficCars.h"
#include "game/driving/MainManager.h"
#include "game/traffic/ArtificialVehicleController.h"
#include "game/traffic/IntelligenceCarController.h"
#include "game/traffic/IntelligenceVehicleController.h"
#include "game/traffic/LaneMarkers.h"
#include "game/traffic/PoliceChase.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"

namespace dravenna {
using namespace vorin;
using namespace townmap;

namespace {

// The loops the simple cars use: those that never share a lane in the same direction, so cars at
// one pace on different loops never drive into one another along a street (they only cross at
// junctions). By name under the map's "Traffic" root, with the share of cars per metre each gets:
// the ring road along the fence is quiet, the streets round the centre busy.
constexpr struct {
    const char* name;
    float density;
} kUsedLoops[] = {{"Loop 5", 0.5f}, {"Loop 6", 0.5f}, {"Lane Right", 1.0f}, {"Lane Left", 1.0f}, {"Loop 0", 1.5f},
              {"Avenue", 1.5f}};

float LoopLength(const Transform* loop) {
    float length = 0.0f;
    const int n = loop->childCount();
    for (int i = 0; i < n; ++i)
        length += Vector3::Distance(loop->GetChild(i)->position(), loop->GetChild((i + 1) % n)->position());
    return length;
}

// A copy of one of the map's loops at the simple cars' ride height, under `parent`.
std::vector<Ref<Transform>> RaisedLoop(const Transform* loop, Transform* parent) {
    GameObject* copy = GameObject::Create(loop->gameObject()->name, parent);
    std::vector<Ref<Transform>> out;
    for (int i = 0; i < loop->childCount(); ++i) {
        const Transform* w = loop->GetChild(i);
        GameObject* go = GameObject::Create(w->gameObject()->name, copy->transform());
        go->transform()->SetPositionAndRotation(w->position() + Vector3{0.0f, kTrafficRideHeight, 0.0f}, w->rotation());
        out.emplace_back(go->transform());
    }
    return out;
}

bool Clear(Vector3 p, const std::vector<Vector3>& others, float distance) {
    for (Vector3 o : others)
        if (Vector3::Distance(p, o) < distance) return false;
    return true;
}

}  // namespace

TrafficPlan& MainTrafficPlan() {
    static TrafficPlan plan;
    return plan;
}

std::vector<TrafficSlot> PlanTrafficSlots(const TownMap& map, int count, const std::vector<Vector3>& keepClear) {
    std::vector<TrafficSlot> out;
    if (count <= 0) return out;
    std::vector<int> loops;
    std::vector<float> weight;
    float total = 0.0f;
    for (const auto& used : kUsedLoops)
        for (size_t i = 0; i < map.traffic.loops.size(); ++i)
            if (map.traffic.loops[i] && map.traffic.loops[i]->gameObject()->name == used.name &&
                map.traffic.loops[i]->childCount() > 1) {
                loops.push_back(static_cast<int>(i));
                weight.push_back(LoopLength(map.traffic.loops[i]) * used.density);
                total += weight.back();
            }
    if (loops.empty() || total <= 0.0f) return out;

    // Cars per loop by weighted length, the rounding left over going to the longest remainders.
    std::vector<int> share(loops.size());
    std::vector<std::pair<float, size_t>> remainders;
    int given = 0;
    for (size_t k = 0; k < loops.size(); ++k) {
        const float exact = count * weight[k] / total;
        share[k] = static_cast<int>(exact);
        given += share[k];
        remainders.push_back({exact - share[k], k});
    }
    std::sort(remainders.begin(), remainders.end(), [](auto a, auto b) { return a.first > b.first; });
    for (size_t r = 0; given < count; r = (r + 1) % remainders.size(), ++given) ++share[remainders[r].second];

    std::vector<Vector3> taken = keepClear;
    for (size_t k = 0; k < loops.size(); ++k) {
        const Transform* loop = map.traffic.loops[static_cast<size_t>(loops[k])];
        const int n = loop->childCount();
        const int cars = share[k];
        for (int c = 0; c < cars; ++c) {
            // Evenly round the loop, each loop started at its own offset; a slot that is not clear
            // moves on along the loop until one is.
            const int start = (c * n) / cars + static_cast<int>(Hash01(loops[k], 7) * (static_cast<float>(n) / cars));
            for (int step = 0; step < n; ++step) {
                const int w = (start + step) % n;
                const Vector3 p = loop->GetChild(w)->position();
                if (!Clear(p, keepClear, kTrafficKeepClear) || !Clear(p, taken, kTrafficCarSpacing)) continue;
                out.push_back({loops[k], w, p});
                taken.push_back(p);
                break;
            }
        }
    }
    return out;
}

TownTraffic BuildTownTraffic(const TownMap& map, MainManager& manager, const TrafficPlan& plan) {
    RegisterTrafficTemplates();
    TownTraffic t;
    GameObject* root = GameObject::Create("Town Traffic");
    t.root = root;
    root->AddComponent<LaneMarkers>()->mainManager = &manager;

    const std::vector<const CarDesign*> designs = TrafficDesigns();
    const auto& paints = TrafficPaints();
    if (designs.empty()) return t;

    // The followers start in the inner north-bound lane, one behind the player's car and one ahead
    // of it, each within 15 m of its marker (coasting until the player drives off); the police car
    // far back in the player's own lane, with nothing between it and the player.
    const Vector3 spawn = SpawnPosition();
    struct Follower {
        Vector3 offset;  // from the spawn, m
        bool left, right, police;
    };
    const Follower followers[] = {
        {{-kLaneWidth, 0.0f, -10.0f}, true, false, false},
        {{-kLaneWidth, 0.0f, 12.0f}, false, true, false},
        {{0.0f, 0.0f, -60.0f}, false, false, true},
    };
    std::vector<Vector3> keepClear{spawn};
    if (plan.laneFollowers) {
        int k = 0;
        for (const Follower& f : followers) {
            const CarDesign* d = designs[static_cast<size_t>(k * 2 + 1) % designs.size()];
            const Template* tpl = Templates::Find(f.police ? std::string(kPoliceCarTemplate) : LaneFollowerTemplate(d->name));
            const Vector3 at = spawn + f.offset + Vector3{0.0f, RestHeight(*d), 0.0f};
            GameObject* car = Instantiate(tpl, at, Quaternion::Euler(0.0f, SpawnYaw(), 0.0f), root->transform());
            if (!car) continue;
            car->name = f.police ? "Police Car" : "Lane Follower " + std::to_string(k);
            if (!f.police) PaintTrafficCar(*car, paints[static_cast<size_t>(k * 3) % paints.size()]);
            auto* c = car->GetComponent<ArtificialVehicleController>();
            c->mainManager = &manager;
            c->left = f.left;
            c->right = f.right;
            c->isMoving = true;
            if (f.police) {
                auto* chase = car->AddComponent<PoliceChase>();
                chase->police = c;
                chase->mainManager = &manager;
            }
            t.followers.push_back(car);
            keepClear.push_back(at);
            ++k;
        }
    }

    const std::vector<TrafficSlot> slots = PlanTrafficSlots(map, plan.simpleCars, keepClear);
    GameObject* loopsRoot = GameObject::Create("Loops", root->transform());
    std::vector<std::vector<Ref<Transform>>> raised(map.traffic.loops.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const TrafficSlot& s = slots[i];
        Transform* loop = map.traffic.loops[static_cast<size_t>(s.loop)];
        const int n = loop->childCount();
        const int next = (s.waypoint + 1) % n;
        const CarDesign* d = designs[i % designs.size()];
        const bool ray = i % 2 == 0;
        const Template* tpl = Templates::Find(ray ? TrafficCarTemplate(d->name) : TrafficVehicleTemplate(d->name));
        const Vector3 heading = loop->GetChild(next)->position() - s.position;
        const Vector3 at = s.position + Vector3{0.0f, kTrafficRideHeight, 0.0f};
        GameObject* car = Instantiate(tpl, at, Quaternion::LookRotation(heading.normalized()), root->transform());
        if (!car) continue;
        car->name = "Traffic " + std::to_string(i);
        PaintTrafficCar(*car, paints[(i * 7 + 3) % paints.size()]);
        std::vector<Ref<Transform>>& points = raised[static_cast<size_t>(s.loop)];
        if (points.empty()) points = RaisedLoop(loop, loopsRoot->transform());
        if (auto* c = car->GetComponent<IntelligenceCarController>()) {
            c->Points = points;
            c->CurrentPoint = next;
        } else if (auto* v = car->GetComponent<IntelligenceVehicleController>()) {
            v->pathPoints = points;
            v->currentPathIndex = next;
            v->motorTorque = v->maxMotorTorque;  // already at its pace when the scene opens
        }
        t.simpleCars.push_back(car);
    }
    return t;
}

}  // namespace dravenna
