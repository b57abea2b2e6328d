#pragma once
// The live world: owns every object, runs the frame loop in the engine's fixed order, and carries
// out the lifecycle (Awake, OnEnable, Start, ..., OnDestroy), routines, delayed calls and destroys.
//
// Frame order: fixed steps (FixedUpdate, physics step, physics events) -> Update -> routines and
// delayed calls -> animation -> LateUpdate -> render -> GUI pass -> end of frame (destroys, store
// commit, scene activation).
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorin/core/Object.h"
#include "vorin/core/Routine.h"
#include "vorin/core/Scene.h"

namespace vorin {

class Component;
class GameObject;
class Object;
class Transform;

class World {
public:
    // The running engine's world (vorin/engine/Engine.h creates and destroys it).
    static World& Get();
    // The engine installs its world here; null when none runs.
    static void SetCurrent(World* world) { current_ = world; }
    static bool HasCurrent() { return current_ != nullptr; }

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Engine systems plug into the frame at these points, in registration order.
    enum class Phase {
        FrameStart,   // before anything (input polling)
        PhysicsStep,  // once per fixed step, after FixedUpdate
        PhysicsEvents,
        Animate,      // after routines, before LateUpdate
        Render,         // the 3-D scene, camera by camera
        RenderOverlay,  // screen-space UI canvases over the scene
        Gui,            // immediate-mode pass; components' OnGUI run inside it
        PostRender,     // the finished frame is complete in the back buffer (screenshots)
        EndFrame,       // after destroys (store commit)
        Count
    };
    int AddHook(Phase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Runs one frame of `deltaTime` real seconds (capped at 1/3 s, scaled by the time scale).
    void Frame(float realDeltaTime);

    // Objects.
    GameObject* CreateObject(std::string name, class Transform* parent);
    void Destroy(Object* target, float delay);
    void DestroyImmediate(Object* target);
    void MarkPersistent(GameObject* go);
    // Every live object in creation order; a slot may read null where one was destroyed.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The objects tagged `tag` (any tag but "Untagged"), in creation order, destroyed and inactive
    // ones included. Rebuilt from objects() only after objects came or went or a tag was written,
    // so the searches by tag that several systems make each frame need not walk every object.
    const std::vector<GameObject*>& ObjectsWithTag(std::string_view tag);
    // All components that exist now, creation order (may contain nulls while a frame runs).
    const std::vector<Component*>& components() const { return components_; }

    // Construction batches: while one is open, new components wait for Awake/OnEnable until the
    // batch closes, so builders can fill their fields first (scenes and templates use this).
    void BeginConstruction();
    void EndConstruction();
    struct ConstructionScope {
        ConstructionScope() { World::Get().BeginConstruction(); }
        ~ConstructionScope() { World::Get().EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    // Scenes.
    Scene* activeScene() { return activeScene_.get(); }
    Scene* persistentScene() { return &persistent_; }
    // Replaces the active scene: destroys every object not marked persistent, then builds.
    void ReplaceScene(const std::string& name, int buildIndex, const std::function<void()>& build);
    // Queues work for the end of this frame (scene activation).
    void AtEndOfFrame(std::function<void()> fn);

    // Destroys everything (tests, shutdown).
    void Clear();

    // Hooks used by GameObject / Transform / Component.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnParentChanged(GameObject* go, bool wasRoot);
    void OnEnabledChanged(Component* c);
    int RootSiblingIndex(GameObject* go);
    void SetRootSiblingIndex(GameObject* go, int index);

    // Routines and delayed calls.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(Component* owner);
    void AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeat, const std::string& name);
    void CancelInvokes(Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string* name) const;
    // Starts a routine as a child of a running one (co_await Routine).
    void StartChildRoutine(Routine::Handle child, Routine::Handle waiting);

    // The routine being resumed right now (for awaitables).
    Component* currentRoutineOwner() const { return currentOwner_; }

    // Runs the GUI pass's OnGUI calls (the Gui hook owner calls this inside its frame).
    void RunOnGUI();

private:
    static inline World* current_ = nullptr;
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
        bool removed = false;
        unsigned long long removedInRun = 0;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    struct InvokeEntry {
        Component* owner;
        std::function<void()> fn;
        double due;
        float repeat;  // < 0: once
        std::string name;
        bool cancelled = false;
        long long createdFrame = 0;
    };
    struct PendingDestroy {
        Object* target;
        LifeId id;
        double due;
    };

    void RunHooks(Phase phase);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Calls one per-frame entry point on every runnable component in creation order, skipping
    // those known to leave it unused.
    void RunEntry(int list, unsigned char unusedBit, void (Component::*entry)());
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunDestroys();
    void Compact();

    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void SetActiveRecursive(GameObject* go, bool parentActive);
    void DestroyObjectNow(GameObject* go);
    void CloseObjectHoles();
    void DestroyComponentNow(Component* c);
    void ResumeRoutine(RoutineEntry& e);
    void AssignScene(GameObject* go, Scene* scene);
    std::vector<GameObject*>* RootList(GameObject* go);

    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t objectHoles_ = 0;  // null slots left in objects_ by destroys
    unsigned long long objectsVersion_ = 0;  // grows when an object is created or destroyed
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagIndex_;
    unsigned long long tagIndexObjects_ = ~0ull, tagIndexEdits_ = ~0ull;  // what tagIndex_ was built from
    std::vector<Component*> components_;
    // Component::unusedEntries_ of components_[i], and per entry point the indices of the
    // runnable components that may still use it, rebuilt when components come, go, start, get
    // enabled or activated, or turn out idle: a big car template has hundreds of components and
    // few with per-frame work.
    std::vector<unsigned char> unusedEntries_;
    // A listed component is kept with its index, so the loop need not look it up; it is alive
    // while its slot in components_ still holds it, which is certain while Object::lifeEpoch()
    // reads what entryListsAlive_ noted when every slot of that list last matched.
    struct EntrySlot {
        size_t index;
        Component* component;
        const Transform* transform;  // the component's own, fetched ahead with it
        unsigned lines;              // cache lines of the component fetched ahead
    };
    static EntrySlot Slot(size_t index, Component* c);
    static constexpr size_t kFetchAhead = 4;
    std::vector<EntrySlot> entryLists_[4];
    unsigned long long entryListsAlive_[4] = {0, 0, 0, 0};
    unsigned char entryListsStale_ = 0xF;  // one bit per list: rebuild it from scratch
    // Indices of components that may have become runnable (started, enabled, activated) since
    // each list last ran; merged in then, so a toggle costs a look-up, not a scan of everything.
    std::vector<size_t> entryPending_[4];
    int entryIterating_[4] = {0, 0, 0, 0};
    std::vector<size_t> compactMap_;
    static constexpr size_t kDropped = static_cast<size_t>(-1);
    void NoteRunnable(Component* c);
    // Works out Object::runsEntries_ again after its enabled flag, activity or destroy changed.
    void UpdateRunState(Component* c);
    // Whether c's per-frame entry points run now (false for null).
    static bool Runnable(const Component* c);
    std::vector<Component*> pendingStart_;
    // Set when a component was awoken or became runnable: only then can a round of RunStarts
    // start anything the last one left waiting.
    bool startScanNeeded_ = true;
    std::vector<Component*> startSpare_;
    std::vector<std::vector<Component*>*> startRounds_;  // the rounds RunStarts is going through now
    std::vector<Component*> pendingAwake_;
    int constructionDepth_ = 0;
    // Held by pointer: a hook may add hooks while it runs, which must not move the one running.
    std::vector<std::unique_ptr<Hook>> hooks_;
    std::vector<size_t> phaseHooks_[static_cast<int>(Phase::Count)];  // indices into hooks_ per phase
    bool hookListsStale_ = true;
    bool hooksRemoved_ = false;  // some hook waits to be erased after the phase
    int hookDepth_ = 0;
    unsigned long long hookRun_ = 0;
    int nextHookId_ = 1;
    std::list<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingDestroy> destroys_;
    std::vector<PendingDestroy> dueDestroys_;
    std::vector<std::function<void()>> endOfFrame_;
    std::unique_ptr<Scene> activeScene_;
    Scene persistent_;
    Component* currentOwner_ = nullptr;
    bool needsCompact_ = false;
    int iterating_ = 0;
};

}  // namespace vorin
