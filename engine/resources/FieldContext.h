#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class SceneObject;

// Where field values come from while reading data, and where their errors go. Every error
// names the file and the JSON path inside it: "Stages/Stage7.json: /children/2/... : ...".
class ReadContext {
public:
    // `findObject` resolves a reference path ("Canvas/MainMenu", "@Prefabs/Character").
    using ObjectFinder = std::function<SceneObject*(std::string_view path)>;
    ReadContext(std::string file, ObjectFinder findObject);

    const std::string& file() const { return file_; }
    // The JSON path of the value being read, as a JSON pointer.
    const std::string& pointer() const { return pointer_; }
    void Error(std::string message);
    void ErrorAt(const std::string& pointer, std::string message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    // Whether an error was already reported at this JSON pointer or inside its value.
    bool HasErrorAt(const std::string& pointer) const;

    // Steps into a member or an element for the error paths; pops on destruction.
    class Path {
    public:
        Path(ReadContext& context, std::string_view key);
        Path(ReadContext& context, std::size_t index);
        ~Path();
        Path(const Path&) = delete;
        Path& operator=(const Path&) = delete;

    private:
        ReadContext& context_;
        std::size_t previousLength_;
    };

    // Resolves a reference path through the finder in force (see FinderScope).
    SceneObject* FindObject(std::string_view path) const;
    const ObjectFinder& finder() const { return findObject_; }

    // While it lives, reference paths resolve through another finder (a placed prefab resolves
    // its paths from its own root); the previous one comes back when it ends.
    class FinderScope {
    public:
        FinderScope(ReadContext& context, ObjectFinder findObject);
        ~FinderScope();
        FinderScope(const FinderScope&) = delete;
        FinderScope& operator=(const FinderScope&) = delete;

    private:
        ReadContext& context_;
        ObjectFinder previous_;
    };

    // References resolve once the whole tree exists, so they can point forwards. A deferred
    // resolution runs with the finder that was in force when it was deferred.
    void Defer(std::function<void()> resolve);
    void ResolveDeferred();

private:
    struct Deferred {
        std::function<void()> resolve;
        ObjectFinder findObject;
    };

    std::string file_;
    std::string pointer_;
    ObjectFinder findObject_;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
};

// Maps originals to their copies while Instantiate copies fields.
class RemapTable {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    // The copy of `original` when it was copied, else `original` itself.
    Object* Map(Object* original) const;

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
