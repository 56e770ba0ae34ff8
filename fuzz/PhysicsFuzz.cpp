#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Decomposition.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PrimitiveColliders.h"

namespace {

using Outline = std::vector<glm::vec2>;

// Longer strokes add time per run, not new ways to fail.
constexpr std::size_t kMaxPoints = 400;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The input, read as: one byte of switches, then points of two 16-bit coordinates. Some
// coordinate values stand for trouble: NaN, infinities, far out, or "the last point again".
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // Metres per step of a coordinate: from a tenth of a millimetre to a metre.
    void SetUnit(std::uint8_t choice) {
        static constexpr float kUnits[] = {1e-4f, 1e-3f, 1e-2f, 1.0f};
        unit_ = kUnits[choice % 4];
    }

    glm::vec2 Point(glm::vec2 last) {
        const std::int16_t x = Word();
        const std::int16_t y = Word();
        if (y == std::numeric_limits<std::int16_t>::min()) {
            return last;
        }
        return {Coordinate(x), Coordinate(y)};
    }

private:
    std::int16_t Word() {
        const auto low = static_cast<std::uint16_t>(Byte());
        const auto high = static_cast<std::uint16_t>(Byte());
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }

    float Coordinate(std::int16_t v) const {
        switch (v) {
            case std::numeric_limits<std::int16_t>::max():
                return std::numeric_limits<float>::infinity();
            case std::numeric_limits<std::int16_t>::max() - 1:
                return -std::numeric_limits<float>::infinity();
            case std::numeric_limits<std::int16_t>::max() - 2:
                return std::numeric_limits<float>::quiet_NaN();
            case std::numeric_limits<std::int16_t>::max() - 3:
                return 3e5f;
            case std::numeric_limits<std::int16_t>::max() - 4:
                return 9.9e4f;
            default:
                return static_cast<float>(v) * unit_;
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    float unit_ = 1e-2f;
};

// What Box2D needs of a polygon, checked independently of the engine's own checks.
void CheckPiece(const engine::ConvexPiece& piece) {
    Require(piece.count >= 3 && piece.count <= b2_maxPolygonVertices);
    Require(engine::IsValidPiece(piece.view()));
    for (int i = 0; i < piece.count; ++i) {
        const b2Vec2 a = piece.points[static_cast<std::size_t>(i)];
        const b2Vec2 b = piece.points[static_cast<std::size_t>((i + 1) % piece.count)];
        const b2Vec2 c = piece.points[static_cast<std::size_t>((i + 2) % piece.count)];
        Require(b2Cross(b - a, c - b) > 0.0f);
    }
    b2PolygonShape shape;
    shape.Set(piece.points.data(), piece.count);
    Require(shape.m_count == piece.count);
}

void Tick(engine::World& world) {
    engine::TickWorld(world);
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The stroke as a dynamic line falling onto a static ground and onto the same stroke laid out
// as static edges, with the switches the game uses along the way.
void Play(const std::vector<Outline>& outlines, std::uint8_t switches) {
    engine::World world;
    engine::World::Scope scope(world);

    engine::SceneObject& ground = engine::SceneObject::Create("Ground");
    ground.transform().localPosition = {0.0f, -2.0f, 0.0f};
    ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f});
    // A few edges are enough: many fixtures overlapping many more make Box2D's pair search
    // quadratic, which would only slow the search down.
    engine::SceneObject& ledge = engine::SceneObject::Create("Ledge");
    const std::size_t edges = std::min<std::size_t>(outlines[0].size(), 16);
    ledge.AddComponent<engine::EdgeCollider>().SetPoints(
        {outlines[0].begin(), outlines[0].begin() + static_cast<std::ptrdiff_t>(edges)});

    engine::SceneObject& line = engine::SceneObject::Create("Line");
    line.transform().localPosition = {0.0f, 3.0f, 0.0f};
    if (switches & 0x04) {
        line.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
    auto& body = line.AddComponent<engine::PhysicsBody>();
    body.SetBodyType(engine::BodyType::Kinematic);
    body.SetMass(35.0f);
    body.SetBullet((switches & 0x40) != 0);
    auto& polygon = line.AddComponent<engine::PolygonCollider>();
    polygon.SetTrigger((switches & 0x20) != 0);
    polygon.SetBand((switches & 0x80) != 0);
    polygon.SetPoints(outlines[0]);
    if (outlines.size() > 1) {
        polygon.SetPaths({outlines.begin() + 1, outlines.end()});
    }
    // The finger lifts: the frozen line becomes one dynamic body.
    body.SetBodyType(engine::BodyType::Dynamic);
    for (int tick = 0; tick < 6; ++tick) {
        Tick(world);
        if (tick == 2 && (switches & 0x10)) {
            body.SetBodyType(engine::BodyType::Static);
            body.SetBodyType(engine::BodyType::Dynamic);
            polygon.SetPoints(outlines.back());
        }
    }
    if (polygon.shapeCount() > 0 && body.box2dBody()) {
        Require(std::abs(body.box2dBody()->GetMass() - 35.0f) < 1e-2f);
    }
    Require(Finite(line.transform().position()));
    const glm::vec2 at(line.transform().position());
    engine::Physics2D::OverlapPoint(at);
    engine::Physics2D::RaycastAll(at + glm::vec2(0.0f, 5.0f), {0.0f, -1.0f}, 20.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Degenerate strokes log warnings by design; printed, they would drown the fuzzer's output.
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

// Any stroke, however broken, decomposes into pieces Box2D takes, and plays in a live world
// without an abort, a NaN pose, or a body that stops weighing what it was asked to.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint8_t switches = input.Byte();
    input.SetUnit(switches);
    std::vector<Outline> outlines(1);
    glm::vec2 last(0.0f);
    std::size_t points = 0;
    while (!input.empty() && outlines.size() <= 4 && points++ < kMaxPoints) {
        last = input.Point(last);
        outlines.back().push_back(last);
        // A zero byte after a point starts another outline when the switches allow several.
        if ((switches & 0x08) && !input.empty() && input.Byte() == 0) {
            outlines.emplace_back();
        }
    }
    const engine::Decomposition result = engine::DecomposeOutlines(outlines);
    for (const engine::ConvexPiece& piece : result.pieces) {
        CheckPiece(piece);
    }
    Play(outlines, switches);
    return 0;
}
