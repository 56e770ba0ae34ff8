/*
 * Carries a click binding from JSON to the call. Read fills it and reports problems to the
 * context, Copy remaps its target for a copied object, and InvokeBinding looks the method up by
 * name only at the click, so a missing target or method shows up there as a logged error.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void InvokeBinding(const ClickBinding& binding, const std::string& source) {
    // A binding without a written path is named by describing its target instead.
    const std::string& path =
        binding.targetPath.empty() ? DescribeReference(binding.target.Get()) : binding.targetPath;
    SceneObject* target = binding.target.Get();
    if (!target) {
        Log::Error("{}: click target \"{}\" for method \"{}\" does not exist", source, path,
                   binding.method);
        return;
    }
    for (const auto& component : target->components()) {
        const TypeInfo* type = ComponentRegistry::Get().Of(*component);
        const MethodInfo* method = type ? type->FindMethod(binding.method) : nullptr;
        if (!method) {
            continue;
        }
        ReadContext ctx(source, nullptr);
        ReadContext::Path at(ctx, "args");
        // The method may do anything, so the binding must outlive this call: its method name is
        // read again below. Button::Click passes a copy.
        method->invoke(*component, binding.args, ctx);
        for (const auto& error : ctx.errors()) {
            Log::Error("{} (click target \"{}\", method \"{}\")", error, path, binding.method);
        }
        // The first component with the method settles it, even if its arguments were refused.
        // Returning here also avoids walking on through components the method may have changed.
        return;
    }
    Log::Error("{}: click target \"{}\" has no component with a method \"{}\"", source, path,
               binding.method);
}

void FieldTraits<ClickBinding>::Read(const json& j, ClickBinding& out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected {\"target\", \"method\", \"args\"}, found ") +
                  j.type_name());
        return;
    }
    for (const auto& [key, value] : j.items()) {
        ReadContext::Path at(ctx, key);
        if (key == "target") {
            FieldTraits<Ref<SceneObject>>::Read(value, out.target, ctx);
            // The path is kept whatever became of the reference, for messages and for Write.
            if (value.is_string()) {
                out.targetPath = value.get<std::string>();
            }
        } else if (key == "method") {
            FieldTraits<std::string>::Read(value, out.method, ctx);
        } else if (key == "args") {
            if (!value.is_array()) {
                ctx.Error(std::string("expected an array, found ") + value.type_name());
            } else {
                out.args = value;
            }
        } else {
            ctx.Error("unknown key \"" + key + "\"");
        }
    }
    // Tested before the empty name, so that a missing method is not reported a second time as
    // empty.
    if (!j.contains("target") || !j.contains("method")) {
        ctx.Error("a click binding needs a \"target\" and a \"method\"");
    } else if (out.method.empty()) {
        ReadContext::Path at(ctx, "method");
        ctx.Error("the method name is empty");
    }
}

json FieldTraits<ClickBinding>::Write(const ClickBinding& binding) {
    // An unset target is written as its original path, so a reference that did not resolve is not
    // lost on saving.
    const json target = binding.target ? FieldTraits<Ref<SceneObject>>::Write(binding.target)
                                       : json(binding.targetPath);
    return {{"target", target}, {"method", binding.method}, {"args", binding.args}};
}

void FieldTraits<ClickBinding>::Copy(const ClickBinding& src, ClickBinding& dst,
                                     const RemapTable& remap) {
    // Only the target goes through the remap table; targetPath stays as written in the source.
    FieldTraits<Ref<SceneObject>>::Copy(src.target, dst.target, remap);
    dst.targetPath = src.targetPath;
    dst.method = src.method;
    dst.args = src.args;
}

}  // namespace engine
