#pragma once

#include <memory>
#include <vector>

namespace draughts {

// Something that is initialised once, after construction, by whoever hands it out.
class IInitializer {
public:
    virtual ~IInitializer() = default;

    virtual bool HasInit() const = 0;
    virtual void SetHasInit(bool value) = 0;
    virtual void Init() = 0;

protected:
    IInitializer() = default;
};

// Base of the plain (non-scene) singletons: T derives from DefaultInstance<T> and has a
// parameterless constructor. Default() builds the instance on first use and runs its Init()
// exactly once per object. Frame thread only; no lock.
template <class T>
class DefaultInstance : public IInitializer {
public:
    static T& Default() {
        std::shared_ptr<T>& instance = _instance();
        if (!instance) {
            instance = std::make_shared<T>();
        }
        if (!instance->HasInit()) {
            instance->Init();
            instance->SetHasInit(true);
        }
        return *instance;
    }

    // Forgets the singleton; the next Default() builds a new one. Nothing is called on the old
    // object, and it stays alive: references handed out earlier (or the caller itself, when this
    // runs inside one of its operations) remain valid.
    virtual void DestroyInstance() {
        std::shared_ptr<T>& instance = _instance();
        if (instance) {
            retired().push_back(std::move(instance));
            instance.reset();
        }
    }

    bool HasInit() const override { return _hasInit; }
    void SetHasInit(bool value) override { _hasInit = value; }

protected:
    DefaultInstance() = default;

private:
    static std::shared_ptr<T>& _instance() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    static std::vector<std::shared_ptr<T>>& retired() {
        static std::vector<std::shared_ptr<T>> objects;
        return objects;
    }

    bool _hasInit = false;
};

}  // namespace draughts
