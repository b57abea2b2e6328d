#include "vorin/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <list>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Prefetch.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"

namespace vorin {

World& World::Get() {
    if (!current_) {
        // A programming error: something touched the scene with no engine running.
        std::fputs("vorin: the world was used with no engine running\n", stderr);
        std::abort();
    }
    return *current_;
}

World::World() {
    activeScene_ = std::make_unique<Scene>();
    activeScene_->name = "Untitled";
    activeScene_->isLoaded = true;
    persistent_.name = "DontDestroyOnLoad";
    persistent_.isLoaded = true;
}

World::~World() = default;

// ---- hooks ---------------------------------------------------------------------------------------

int World::AddHook(Phase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(fn)}));
    hookListsStale_ = true;
    return id;
}

void World::RemoveHook(int id) {
    if (hookDepth_ == 0) {
        std::erase_if(hooks_, [id](const std::unique_ptr<Hook>& h) { return h->id == id; });
        hookListsStale_ = true;
        return;
    }
    // A phase is running: the hook goes once it is over.
    for (auto& h : hooks_)
        if (h->id == id && !h->removed) {
            h->removed = true;
            h->removedInRun = hookRun_;
            hooksRemoved_ = true;
        }
}

void World::RunHooks(Phase phase) {
    // The hooks there are when the phase starts run, in order, even one removed meanwhile; one
    // added meanwhile waits for the next phase.
    const unsigned long long run = ++hookRun_;
    // Each phase walks only its own hooks. The lists are remade between phases, never while one
    // runs: a phase run from inside another while hooks came or went walks all of them.
    if (hookListsStale_ && hookDepth_ == 0) {
        for (auto& list : phaseHooks_) list.clear();
        for (size_t i = 0; i < hooks_.size(); ++i) phaseHooks_[static_cast<int>(hooks_[i]->phase)].push_back(i);
        hookListsStale_ = false;
    }
    ++hookDepth_;
    if (!hookListsStale_) {
        const std::vector<size_t>& list = phaseHooks_[static_cast<int>(phase)];
        for (size_t k = 0; k < list.size(); ++k) {
            Hook* h = hooks_[list[k]].get();
            if (h->removed && h->removedInRun < run) continue;
            h->fn();
        }
    } else {
        const size_t n = hooks_.size();
        for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
            Hook* h = hooks_[i].get();
            if (h->phase != phase || (h->removed && h->removedInRun < run)) continue;
            h->fn();
        }
    }
    if (--hookDepth_ == 0 && hooksRemoved_) {
        std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        hooksRemoved_ = false;
        hookListsStale_ = true;
    }
}

// ---- the frame ----------------------------------------------------------------------------------

void World::Frame(float realDeltaTime) {
    Time::BeginFrame(realDeltaTime);
    RunHooks(Phase::FrameStart);
    RunStarts();
    while (Time::NextFixedStep()) {
        RunFixedUpdate();
        RunHooks(Phase::PhysicsStep);
        RunHooks(Phase::PhysicsEvents);
    }
    Time::EndFixedSteps();
    RunStarts();
    RunUpdate();
    RunRoutines(false);
    RunInvokes();
    RunHooks(Phase::Animate);
    RunLateUpdate();
    RunHooks(Phase::Render);
    RunHooks(Phase::RenderOverlay);
    RunHooks(Phase::Gui);
    RunHooks(Phase::PostRender);
    RunRoutines(true);
    RunDestroys();
    RunHooks(Phase::EndFrame);
    auto endOfFrame = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : endOfFrame) fn();
    Compact();
}

void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

static bool RunnableFromScratch(const Component* c) {
    return !c->IsDestroying() && c->enabled() && c->gameObject()->activeInHierarchy();
}

bool World::Runnable(const Component* c) {
    assert(!c || c->runsEntries_ == RunnableFromScratch(c));
    return c && c->runsEntries_;
}

void World::UpdateRunState(Component* c) {
    const bool now = RunnableFromScratch(c);
    // A component waiting for its Start may be able to have it now.
    if (now && !c->runsEntries_) startScanNeeded_ = true;
    c->runsEntries_ = now;
}

void World::RunStarts() {
    // Those left waiting by the last round (disabled or on an inactive object: a car's parts
    // drawn through a merged mesh wait for good) can only be started after one of them became
    // runnable; until then, or until a new one is awoken, the round would find what it found
    // last time, having read every waiting component again.
    if (pendingStart_.empty() || !startScanNeeded_) return;
    startScanNeeded_ = false;
    // Start may add components (those join the next round) and may destroy any other
    // component, one still waiting in this very round included: DestroyComponentNow clears such
    // entries in every round being run, so nothing here is touched after it is freed.
    // Disabled and inactive components wait here for many frames: the storage goes round between
    // the round, the new list and a spare, so a frame with nothing new to start allocates nothing.
    std::vector<Component*> round;
    round.swap(pendingStart_);
    pendingStart_.swap(startSpare_);
    pendingStart_.clear();
    startRounds_.push_back(&round);
    for (size_t i = 0; i < round.size(); ++i) {
        Component* c = round[i];
        if (!c || c->destroyed_ || c->started_) {
            round[i] = nullptr;
            continue;
        }
        if (!c->awoken_ || !Runnable(c)) continue;  // waits for a later round
        round[i] = nullptr;
        c->started_ = true;
        NoteRunnable(c);
        c->Start();
    }
    startRounds_.pop_back();
    std::erase(round, nullptr);
    // Those still waiting go first, then the ones added meanwhile.
    round.insert(round.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.clear();
    startSpare_.swap(pendingStart_);
    pendingStart_.swap(round);
}

void World::NoteRunnable(Component* c) {
    for (int l = 0; l < 4; ++l) {
        std::vector<size_t>& pending = entryPending_[l];
        // A list that has not run for a long while (no GUI pass headless) is rebuilt instead.
        if (pending.size() > components_.size() + 64) {
            entryListsStale_ |= static_cast<unsigned char>(1 << l);
            pending.clear();
            continue;
        }
        pending.push_back(c->worldIndex_);
    }
}

World::EntrySlot World::Slot(size_t index, Component* c) {
    // Its first kilobyte at most: a big script's fields past that are rarely all read in one call.
    const unsigned lines = static_cast<unsigned>(std::min<std::size_t>(16, (c->ObjectSize() + 63) / 64));
    return {index, c, c->transform(), lines};
}

void World::RunEntry(int listIndex, unsigned char unusedBit, void (Component::*entry)()) {
    std::vector<EntrySlot>& list = entryLists_[listIndex];
    std::vector<size_t>& pending = entryPending_[listIndex];
    auto byIndex = [](const EntrySlot& s, size_t i) { return s.index < i; };
    if (entryListsStale_ & unusedBit) {
        list.clear();
        pending.clear();
        // Only what can run now: whatever becomes runnable later (started, enabled, activated)
        // is noted and merged in below.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && !(unusedEntries_[i] & unusedBit) && c->started_ && Runnable(c)) list.push_back(Slot(i, c));
        }
        entryListsStale_ &= static_cast<unsigned char>(~unusedBit);
    } else if (!pending.empty() && entryIterating_[listIndex] == 0) {
        // Merge the components that became runnable into the list, which stays in creation
        // order. A slot cleared since (a destroy) holds null; new components only ever append.
        for (size_t i : pending) {
            Component* c = i < components_.size() ? components_[i] : nullptr;
            if (!c || (unusedEntries_[i] & unusedBit) || !c->started_ || !Runnable(c)) continue;
            auto at = std::lower_bound(list.begin(), list.end(), i, byIndex);
            if (at == list.end() || at->index != i) list.insert(at, Slot(i, c));
        }
        pending.clear();
    }
    // Something was destroyed since the list was last known to hold only the living: drop the
    // slots whose component is gone (a destroy clears its slot at once).
    if (entryListsAlive_[listIndex] != Object::lifeEpoch() && entryIterating_[listIndex] == 0) {
        std::erase_if(list, [this](const EntrySlot& s) {
            return s.index != kDropped && (s.index >= components_.size() || components_[s.index] != s.component);
        });
        entryListsAlive_[listIndex] = Object::lifeEpoch();
    }
    const unsigned long long aliveAt = entryListsAlive_[listIndex];
    ++iterating_;
    ++entryIterating_[listIndex];
    // Components added meanwhile wait for the next frame; indices hold until Compact, which
    // never runs inside a loop. (The size is re-read in case a nested frame rebuilt the list.)
    bool dropped = false;
    const size_t n = list.size();
    for (size_t k = 0; k < n && k < list.size(); ++k) {
        const EntrySlot slot = list[k];
        // A few components ahead, the component and its object's Transform (which nearly every
        // entry point reads first) are fetched while this one runs: a big scene's components lie
        // far apart in memory, and fetched one after another each would wait for memory in turn.
        // A prefetch never faults, whatever the slot holds by then.
        if (k + kFetchAhead < list.size()) {
            const EntrySlot& ahead = list[k + kFetchAhead];
            PrefetchBytes(ahead.component, std::size_t{64} * ahead.lines);
            PrefetchBytes(ahead.transform, sizeof(Transform));
        }
        if (slot.index == kDropped) continue;
        Component* c = slot.component;
        // Only started components are listed; one destroyed meanwhile has left its slot.
        if (Object::lifeEpoch() != aliveAt && components_[slot.index] != c) continue;
        assert(c->started_);
        if (!Runnable(c)) continue;
        (c->*entry)();
        // It will never use this entry point: off the list (the other lists notice on their own
        // first call; the bits noted in unusedEntries_ may lag behind the component's, never
        // run ahead).
        if ((Object::lifeEpoch() == aliveAt || components_[slot.index] == c) && (c->unusedEntries_ & unusedBit)) {
            unusedEntries_[slot.index] = c->unusedEntries_;
            if (k < list.size() && list[k].index == slot.index) {
                list[k].index = kDropped;
                dropped = true;
            }
        }
    }
    --entryIterating_[listIndex];
    --iterating_;
    if (dropped && entryIterating_[listIndex] == 0) std::erase_if(list, [](const EntrySlot& s) { return s.index == kDropped; });
}

void World::RunFixedUpdate() { RunEntry(0, Component::kNoFixedUpdate, &Component::FixedUpdate); }

void World::RunUpdate() { RunEntry(1, Component::kNoUpdate, &Component::Update); }

void World::RunLateUpdate() { RunEntry(2, Component::kNoLateUpdate, &Component::LateUpdate); }

void World::RunOnGUI() { RunEntry(3, Component::kNoOnGUI, &Component::OnGUI); }

void World::Compact() {
    if (!needsCompact_ || iterating_ > 0) return;
    // One pass: every surviving component moves down to its new index, and the lists and the
    // pending notes follow (dropping the destroyed).
    std::vector<size_t>& newIndex = compactMap_;
    newIndex.assign(components_.size(), kDropped);
    size_t next = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        newIndex[i] = next;
        c->worldIndex_ = next;
        components_[next] = c;
        unusedEntries_[next] = c->unusedEntries_;
        ++next;
    }
    components_.resize(next);
    unusedEntries_.resize(next);
    auto remap = [&](std::vector<size_t>& indices) {
        for (size_t& i : indices) i = i < newIndex.size() ? newIndex[i] : kDropped;
        std::erase(indices, kDropped);
    };
    for (int l = 0; l < 4; ++l) {
        for (EntrySlot& s : entryLists_[l]) s.index = s.index < newIndex.size() ? newIndex[s.index] : kDropped;
        std::erase_if(entryLists_[l], [](const EntrySlot& s) { return s.index == kDropped; });
        remap(entryPending_[l]);
    }
    needsCompact_ = false;
}

// ---- objects and lifecycle ------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    go->worldSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++objectsVersion_;
    ++constructionDepth_;  // the transform gets no lifecycle calls of its own
    go->transform_ = go->AddComponent<Transform>();
    go->transform_->transform_ = go->transform_;
    --constructionDepth_;
    go->transform_->awoken_ = go->transform_->started_ = go->transform_->onEnableCalled_ = true;
    // It was queued last (construction held its Awake); scenes create thousands of objects.
    if (!pendingAwake_.empty() && pendingAwake_.back() == go->transform_) pendingAwake_.pop_back();
    else std::erase(pendingAwake_, go->transform_);
    if (parent) {
        go->transform_->ReplaceParent(parent);
        go->scene_ = parent->gameObject()->scene_;
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        UpdateRunState(go->transform_);
    } else {
        go->scene_ = activeScene_.get();
        activeScene_->roots.push_back(go);
    }
    return go;
}

void World::OnComponentAdded(Component* c) {
    Transform::NoteStructureChanged();
    UpdateRunState(c);
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    unusedEntries_.push_back(c->unusedEntries_);
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy_) Awaken(c);
}

void World::Awaken(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    pendingStart_.push_back(c);
    startScanNeeded_ = true;
    c->Awake();
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->destroyed_) Enable(c);
}

void World::Enable(Component* c) {
    if (c->onEnableCalled_) return;
    c->onEnableCalled_ = true;
    c->OnEnable();
}

void World::Disable(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    c->OnDisable();
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(pendingAwake_);
    // Awake and OnEnable for the whole batch, before any Start.
    for (Component* c : pending) {
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy_) Awaken(c);
    }
}

void World::OnEnabledChanged(Component* c) {
    UpdateRunState(c);
    if (c->enabled_ && !c->destroyed_) NoteRunnable(c);
    if (c->destroyed_ || !c->awoken_) return;
    if (c->enabled_ && c->gameObject_->activeInHierarchy_) Enable(c);
    else Disable(c);
}

void World::SetActiveRecursive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_;
    bool changed = now != go->activeInHierarchy_;
    go->activeInHierarchy_ = now;
    if (changed)
        for (auto& c : go->components_) UpdateRunState(c.get());
    if (changed && now) {
        // Parents wake before children; a component added during Awake gets its own call.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->destroyed_) NoteRunnable(c);
            if (c->destroyed_ || constructionDepth_ > 0) continue;
            if (!c->awoken_) Awaken(c);
            else if (c->enabled_) Enable(c);
        }
    } else if (changed && !now) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            Disable(c);
            StopRoutines(c);
        }
    }
    for (Transform* child : go->transform_->children()) SetActiveRecursive(child->gameObject(), now);
}

void World::OnActiveChanged(GameObject* go) {
    Transform::NoteActivityChanged();
    Transform* p = go->transform_->parent();
    SetActiveRecursive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

std::vector<GameObject*>* World::RootList(GameObject* go) {
    if (!go->scene_) return nullptr;
    return &go->scene_->roots;
}

void World::AssignScene(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    for (Transform* child : go->transform_->children()) AssignScene(child->gameObject(), scene);
}

void World::OnParentChanged(GameObject* go, bool wasRoot) {
    Transform* p = go->transform_->parent();
    if (wasRoot && p) {
        if (auto* roots = RootList(go)) std::erase(*roots, go);
        AssignScene(go, p->gameObject()->scene_);
    } else if (!wasRoot && !p) {
        if (go->scene_) go->scene_->roots.push_back(go);
    } else if (p) {
        AssignScene(go, p->gameObject()->scene_);
    }
    SetActiveRecursive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

int World::RootSiblingIndex(GameObject* go) {
    auto* roots = RootList(go);
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), go);
    return static_cast<int>(it - roots->begin());
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
    auto* roots = RootList(go);
    if (!roots) return;
    std::erase(*roots, go);
    index = std::clamp(index, 0, static_cast<int>(roots->size()));
    roots->insert(roots->begin() + index, go);
}

void World::MarkPersistent(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform_->root()->gameObject();
    if (root->scene_ == &persistent_) return;
    if (auto* roots = RootList(root)) std::erase(*roots, root);
    AssignScene(root, &persistent_);
    persistent_.roots.push_back(root);
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    destroys_.push_back({target, target->lifeId(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::RunDestroys() {
    if (destroys_.empty()) return;
    double now = Time::timeAsDouble();
    // The due ones leave the list before any runs (a destroy may queue more); both lists keep
    // their storage from frame to frame.
    std::vector<PendingDestroy> due;
    due.swap(dueDestroys_);
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < destroys_.size(); ++i) {
        if (destroys_[i].due <= now + 1e-6) {
            due.push_back(std::move(destroys_[i]));
        } else {
            if (kept != i) destroys_[kept] = std::move(destroys_[i]);
            ++kept;
        }
    }
    destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(kept), destroys_.end());
    for (auto& d : due) {
        if (!Object::Alive(d.id)) continue;
        DestroyImmediate(d.target);
    }
    due.clear();
    dueDestroys_.swap(due);
}

void World::DestroyImmediate(Object* target) {
    if (!target || target->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the Transform component is not permitted; destroy the GameObject instead.");
            return;
        }
        DestroyComponentNow(c);
        GameObject* owner = c->gameObject_;
        auto& list = owner->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    Transform::NoteStructureChanged();
    c->MarkDestroying();
    Disable(c);
    if (c->awoken_) c->OnDestroy();
    if (c->hadRoutine_) StopRoutines(c);
    if (c->hadInvoke_) CancelInvokes(c, nullptr);
    c->destroyed_ = true;
    if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
        components_[c->worldIndex_] = nullptr;
    } else {
        std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    for (std::vector<Component*>* round : startRounds_) std::replace(round->begin(), round->end(), c, static_cast<Component*>(nullptr));
    std::erase(pendingAwake_, c);
    needsCompact_ = true;
}

void World::DestroyObjectNow(GameObject* go) {
    // Collect the subtree, mark it, then run the callbacks, so references into it read null
    // from inside OnDestroy.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* child : g->transform_->children()) stack.push_back(child->gameObject());
    }
    for (GameObject* g : subtree) g->MarkDestroying();
    for (GameObject* g : subtree)
        for (auto& c : g->components_) DestroyComponentNow(c.get());

    Transform* parent = go->transform_->parent();
    if (parent) {
        go->transform_->LeaveParent();
    } else if (auto* roots = RootList(go)) {
        std::erase(*roots, go);
    }
    // Free the objects (children hold raw transform pointers only into this subtree). Each
    // leaves a hole in its slot; the holes are closed in one pass once they are a good share of
    // the list, so a destroy costs its own subtree, not a walk over every object.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    graveyard.reserve(subtree.size());
    for (GameObject* g : subtree) {
        size_t slot = g->worldSlot_;
        if (slot >= objects_.size() || objects_[slot].get() != g) {
            auto it = std::find_if(objects_.begin(), objects_.end(),
                                   [g](const std::unique_ptr<GameObject>& o) { return o.get() == g; });
            if (it == objects_.end()) continue;
            slot = static_cast<size_t>(it - objects_.begin());
        }
        graveyard.push_back(std::move(objects_[slot]));
        ++objectHoles_;
    }
    ++objectsVersion_;  // again: a search from OnDestroy may have indexed the subtree
    if (objectHoles_ > 64 && objectHoles_ * 8 > objects_.size()) CloseObjectHoles();
    graveyard.clear();
}

const std::vector<GameObject*>& World::ObjectsWithTag(std::string_view tag) {
    if (tagIndexObjects_ != objectsVersion_ || tagIndexEdits_ != TagEdits()) {
        for (auto& [name, list] : tagIndex_) list.clear();
        for (const auto& o : objects_) {
            if (!o) continue;
            const std::string& t = o->tag;
            if (t == "Untagged") continue;
            auto it = tagIndex_.find(t);
            if (it == tagIndex_.end()) it = tagIndex_.emplace(t, std::vector<GameObject*>{}).first;
            it->second.push_back(o.get());
        }
        tagIndexObjects_ = objectsVersion_;
        tagIndexEdits_ = TagEdits();
    }
    static const std::vector<GameObject*> none;
    auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? none : it->second;
}

void World::CloseObjectHoles() {
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
    objectHoles_ = 0;
}

void World::ReplaceScene(const std::string& name, int buildIndex, const std::function<void()>& build) {
    // Unload: destroy every root of the old active scene.
    std::vector<GameObject*> roots = activeScene_->roots;
    for (GameObject* r : roots) DestroyImmediate(r);
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !Object::Alive(d.id); });
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->buildIndex = buildIndex;
    scene->isLoaded = true;
    activeScene_ = std::move(scene);
    ConstructionScope scope;
    if (build) build();
}

void World::Clear() {
    std::vector<GameObject*> roots = activeScene_->roots;
    for (GameObject* r : roots) DestroyImmediate(r);
    roots = persistent_.roots;
    for (GameObject* r : roots) DestroyImmediate(r);
    objects_.clear();
    objectHoles_ = 0;
    ++objectsVersion_;
    tagIndex_.clear();
    components_.clear();
    unusedEntries_.clear();
    entryListsStale_ = 0xF;
    pendingStart_.clear();
    startScanNeeded_ = true;
    for (std::vector<Component*>* round : startRounds_) std::fill(round->begin(), round->end(), nullptr);
    pendingAwake_.clear();
    routines_.clear();
    invokes_.clear();
    destroys_.clear();
    endOfFrame_.clear();
    activeScene_ = std::make_unique<Scene>();
    activeScene_->name = "Untitled";
    activeScene_->isLoaded = true;
    persistent_.roots.clear();
    needsCompact_ = false;
    constructionDepth_ = 0;
}

// ---- routines -----------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    Routine::Handle h = routine.Release();
    auto state = h.promise().state;
    if (!owner || owner->destroyed_ || !owner->gameObject_->activeInHierarchy_) {
        // Like the engine: a routine cannot start on an inactive object.
        Log::Warning("Coroutine couldn't be started because the object is inactive.");
        h.destroy();
        return {};
    }
    owner->hadRoutine_ = true;
    routines_.push_back({owner, h, state});
    ResumeRoutine(routines_.back());
    return {state};
}

void World::StartChildRoutine(Routine::Handle child, Routine::Handle waiting) {
    auto& ws = *waiting.promise().state;
    auto cs = child.promise().state;
    ws.wait = RoutineState::Wait::Routine;
    ws.child = cs;
    ws.resumeFrame = Time::frameCount();
    Component* owner = currentOwner_;
    if (!owner) {
        child.destroy();
        cs->done = true;
        return;
    }
    owner->hadRoutine_ = true;
    routines_.push_back({owner, child, cs});
    ResumeRoutine(routines_.back());
}

void World::ResumeRoutine(RoutineEntry& e) {
    auto state = e.state;
    if (state->done || state->cancelled || !e.handle) return;
    state->wait = RoutineState::Wait::None;
    state->running = true;
    Component* previous = currentOwner_;
    currentOwner_ = e.owner;
    e.handle.resume();
    currentOwner_ = previous;
    state->running = false;
    if (state->done || state->cancelled) {
        state->done = true;
        e.handle.destroy();
        e.handle = {};
    }
}

void World::RunRoutines(bool endOfFrame) {
    size_t n = routines_.size();
    size_t i = 0;
    ++iterating_;
    for (auto& e : routines_) {
        if (i++ >= n) break;
        if (!e.handle) continue;
        RoutineState& s = *e.state;
        if (s.done || s.cancelled) continue;
        bool due = false;
        bool laterFrame = Time::frameCount() > s.resumeFrame;
        switch (s.wait) {
            case RoutineState::Wait::None: due = false; break;
            case RoutineState::Wait::NextFrame: due = !endOfFrame && laterFrame; break;
            case RoutineState::Wait::EndOfFrame: due = endOfFrame; break;
            case RoutineState::Wait::Seconds: due = !endOfFrame && laterFrame && Time::timeAsDouble() >= s.resumeAt - 1e-6; break;
            case RoutineState::Wait::RealSeconds: due = !endOfFrame && laterFrame && Time::unscaledTime() >= s.resumeAt - 1e-6; break;
            case RoutineState::Wait::Until: due = !endOfFrame && laterFrame && s.until && s.until(); break;
            case RoutineState::Wait::Routine: due = !endOfFrame && (!s.child || s.child->done); break;
        }
        if (due) ResumeRoutine(e);
    }
    --iterating_;
    routines_.remove_if([](const RoutineEntry& e) { return !e.handle; });
}

void World::StopRoutine(const RoutineHandle& handle) {
    auto target = handle.state.lock();
    if (!target) return;
    for (auto& e : routines_) {
        if (e.state != target || !e.handle) continue;
        if (target->running) {
            target->cancelled = true;
        } else {
            target->cancelled = target->done = true;
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void World::StopRoutines(Component* owner) {
    for (auto& e : routines_) {
        if (e.owner != owner || !e.handle) continue;
        if (e.state->running) {
            e.state->cancelled = true;
        } else {
            e.state->cancelled = e.state->done = true;
            e.handle.destroy();
            e.handle = {};
        }
    }
}

// ---- delayed calls ------------------------------------------------------------------------

void World::AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeat, const std::string& name) {
    if (owner) owner->hadInvoke_ = true;
    InvokeEntry e{owner, std::move(fn), Time::timeAsDouble() + std::max(0.0f, delay), repeat, name};
    e.createdFrame = Time::frameCount();
    invokes_.push_back(std::move(e));
}

void World::RunInvokes() {
    size_t n = invokes_.size();
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled || e.createdFrame >= Time::frameCount() || e.due > now + 1e-6) continue;
        if (!e.owner || e.owner->destroyed_) {
            e.cancelled = true;
            continue;
        }
        // A disabled component still gets its delayed calls; an inactive object holds them.
        if (!e.owner->gameObject()->activeInHierarchy()) continue;
        auto fn = e.fn;  // the call may add invokes and move the vector
        if (e.repeat > 0) invokes_[i].due += invokes_[i].repeat;
        else invokes_[i].cancelled = true;
        fn();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::CancelInvokes(Component* owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e.owner == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string* name) const {
    for (const auto& e : invokes_)
        if (e.owner == owner && !e.cancelled && (!name || e.name == *name)) return true;
    return false;
}

}  // namespace vorin
