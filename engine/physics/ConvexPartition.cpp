/*
 * Cuts a polygon ring into triangles by clipping ears, then joins neighbouring triangles into
 * larger convex pieces. ConvexPartition runs EarClipper first and hands its triangles to
 * MergePieces, which finds neighbours through a map of directed edges and lets Merge decide
 * whether two pieces may become one. Corners travel as indices into the caller's ring, so the
 * points are not copied and the ring must stay alive and unchanged during the call. The steps rely
 * on counter-clockwise order: a positive turn means convex, and an edge shared by two pieces runs
 * in opposite directions in them.
 */
#include "engine/physics/ConvexPartition.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace engine {

namespace {

// Twice the signed area of (a, b, c): positive for a left turn. Exact for coordinates within
// kMaxGridCoordinate: each product stays below 4·10^18.
std::int64_t Turn(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
    // The difference of the two products is at most 8·10^18, still below the int64 limit of about
    // 9.22·10^18.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a, b, c counter-clockwise. The border counts as inside, so a corner that merely touches a
// candidate ear's diagonal blocks that ear too.
bool InsideOrOn(const GridPoint& p, const GridPoint& a, const GridPoint& b, const GridPoint& c) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

using Triangle = std::array<int, 3>;

// Ear clipping over a doubly linked ring. Only corners that turn inwards can lie inside a
// candidate ear, so only those are tested.
class EarClipper {
public:
    explicit EarClipper(std::span<const GridPoint> ring)
        : ring_(ring),
          next_(ring.size()),
          prev_(ring.size()),
          removed_(ring.size(), false),
          reflex_(ring.size(), false),
          listed_(ring.size(), false),
          alive_(static_cast<int>(ring.size())) {
        const int n = alive_;
        for (int i = 0; i < n; ++i) {
            next_[At(i)] = (i + 1) % n;
            // Adding n before the remainder keeps the index from going negative: with n = 5,
            // corner 0 gets 4 as its predecessor.
            prev_[At(i)] = (i + n - 1) % n;
        }
    }

    // Settles the corners first, so straight ones are gone and the reflex list is filled before
    // the first ear test, then walks the ring and clips until three corners are left. A ring whose
    // corners lie on one line shrinks to two and yields no triangle.
    std::vector<Triangle> Run() {
        std::vector<Triangle> triangles;
        const int n = alive_;
        for (int i = 0; i < n && alive_ >= 3; ++i) {
            Settle(i);
        }
        int i = FirstAlive(0);
        // Counts failed corners since the last cut. With 5 live corners, five failures lead back
        // to the first one and the sixth exceeds alive_, so a full round has found no ear.
        int misses = 0;
        while (alive_ > 3) {
            if (IsEar(i)) {
                i = Clip(i, triangles);
                misses = 0;
            } else if (++misses > alive_) {
                // No clean ear: rounding or a ring that is not simple. Clip any convex corner so
                // the loop ends; pieces may overlap but nothing is lost.
                const int convex = FindConvex(i);
                // No live corner turns left, as in a clockwise convex ring. The triangles cut so
                // far are still returned.
                if (convex < 0) {
                    return triangles;
                }
                i = Clip(convex, triangles);
                misses = 0;
            } else {
                i = next_[At(i)];
            }
        }
        if (alive_ == 3) {
            const int a = FirstAlive(i);
            const int b = next_[At(a)];
            const int c = next_[At(b)];
            // A ring that crosses itself can leave its last three corners clockwise, an order
            // MergePieces cannot work with.
            if (Turn(P(a), P(b), P(c)) > 0) {
                triangles.push_back({a, b, c});
            }
        }
        return triangles;
    }

private:
    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    const GridPoint& P(int i) const { return ring_[At(i)]; }

    // A removed corner keeps the next_ it had when it was unlinked, so following these links ends
    // at a live corner. Settle and Clip leave at least two corners linked, which is why the loop
    // ends.
    int FirstAlive(int i) const {
        while (removed_[At(i)]) {
            i = next_[At(i)];
        }
        return i;
    }

    void Unlink(int i) {
        removed_[At(i)] = true;
        next_[At(prev_[At(i)])] = next_[At(i)];
        prev_[At(next_[At(i)])] = prev_[At(i)];
        --alive_;
    }

    // Drops corners in a straight line with their neighbours (and then their neighbours, which
    // may have become straight) and notes which corners turn inwards.
    void Settle(int start) {
        work_.assign(1, start);
        while (!work_.empty() && alive_ >= 3) {
            const int i = work_.back();
            work_.pop_back();
            // A corner can be queued twice, or be removed before its entry is popped.
            if (removed_[At(i)]) {
                continue;
            }
            const std::int64_t turn = Turn(P(prev_[At(i)]), P(i), P(next_[At(i)]));
            // Zero also comes from a repeated point or a spike that doubles back, so those vanish
            // here as well.
            if (turn == 0) {
                work_.push_back(prev_[At(i)]);
                work_.push_back(next_[At(i)]);
                Unlink(i);
                continue;
            }
            // Written again on later visits, because cutting an ear can make an inward corner
            // convex. reflexList_ is not pruned: listed_ keeps duplicates out, and IsEar skips the
            // entries that no longer count.
            reflex_[At(i)] = turn < 0;
            if (turn < 0 && !listed_[At(i)]) {
                listed_[At(i)] = true;
                reflexList_.push_back(i);
            }
        }
    }

    bool IsEar(int i) const {
        const int a = prev_[At(i)];
        const int c = next_[At(i)];
        const GridPoint& pa = P(a);
        const GridPoint& pb = P(i);
        const GridPoint& pc = P(c);
        if (Turn(pa, pb, pc) <= 0) {
            return false;
        }
        const std::int64_t minX = std::min({pa.x, pb.x, pc.x});
        const std::int64_t maxX = std::max({pa.x, pb.x, pc.x});
        const std::int64_t minY = std::min({pa.y, pb.y, pc.y});
        const std::int64_t maxY = std::max({pa.y, pb.y, pc.y});
        for (const int r : reflexList_) {
            // The neighbours a and c are corners of the triangle and would block it themselves.
            // Corner i needs no such exception, since its left turn means reflex_ is false for it.
            if (removed_[At(r)] || !reflex_[At(r)] || r == a || r == c) {
                continue;
            }
            const GridPoint& p = P(r);
            if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) {
                continue;
            }
            if (InsideOrOn(p, pa, pb, pc)) {
                return false;
            }
        }
        return true;
    }

    // Walks one round of live corners and, unlike IsEar, ignores what lies inside the triangle.
    int FindConvex(int from) const {
        int i = from;
        for (int k = 0; k < alive_; ++k, i = next_[At(i)]) {
            if (Turn(P(prev_[At(i)]), P(i), P(next_[At(i)])) > 0) {
                return i;
            }
        }
        return -1;
    }

    // Cuts the ear at `i` off and returns a live corner to go on from.
    int Clip(int i, std::vector<Triangle>& triangles) {
        const int a = prev_[At(i)];
        const int c = next_[At(i)];
        triangles.push_back({a, i, c});
        Unlink(i);
        // Both neighbours now have a new corner beside them, so their turns must be judged again.
        // Settling a may already remove c; Settle then skips it and FirstAlive moves on to a live
        // corner.
        Settle(a);
        Settle(c);
        return alive_ > 0 ? FirstAlive(c) : c;
    }

    std::span<const GridPoint> ring_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<bool> removed_;
    std::vector<bool> reflex_;
    std::vector<bool> listed_;
    std::vector<int> reflexList_;
    std::vector<int> work_;
    int alive_;
};

// Keeps the direction of the edge: (2, 5) gives 2·2^32 + 5 and (5, 2) gives 5·2^32 + 2, so the two
// sides of a diagonal have separate entries.
std::uint64_t EdgeKey(int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
}

// `p` with edge (a, b) and `q` with edge (b, a) as one polygon, or empty when the union turns
// inwards at a or b.
std::vector<int> Merge(std::span<const GridPoint> ring, const std::vector<int>& p,
                       const std::vector<int>& q, int a, int b) {
    // Rotates p to run from b to a and q from a to b, then joins them without repeating either
    // end. For p = {0, 1, 2}, q = {0, 2, 3}, a = 2 and b = 0, fromB is {0, 1, 2}, fromA is {2, 3,
    // 0} and the result is {0, 1, 2, 3}.
    const auto ib = std::find(p.begin(), p.end(), b) - p.begin();
    const auto ia = std::find(q.begin(), q.end(), a) - q.begin();
    std::vector<int> fromB(p.size());
    std::rotate_copy(p.begin(), p.begin() + ib, p.end(), fromB.begin());
    std::vector<int> fromA(q.size());
    std::rotate_copy(q.begin(), q.begin() + ia, q.end(), fromA.begin());
    const auto at = [&](int index) -> const GridPoint& {
        return ring[static_cast<std::size_t>(index)];
    };
    // Only the corners at a and b change their angle in a union, so the others need no test. A
    // zero turn passes and leaves a straight corner in the piece.
    if (Turn(at(fromB[fromB.size() - 2]), at(a), at(fromA[1])) < 0 ||
        Turn(at(fromA[fromA.size() - 2]), at(b), at(fromB[1])) < 0) {
        return {};
    }
    std::vector<int> merged = std::move(fromB);
    merged.insert(merged.end(), fromA.begin() + 1, fromA.end() - 1);
    return merged;
}

// Hertel-Mehlhorn: removes diagonals greedily while the pieces on both sides stay convex.
std::vector<std::vector<int>> MergePieces(std::span<const GridPoint> ring,
                                          const std::vector<Triangle>& triangles,
                                          std::size_t maxCorners) {
    std::vector<std::vector<int>> pieces;
    pieces.reserve(triangles.size());
    // Maps each directed edge to the index of the piece holding it. A piece with edge (a, b) finds
    // its neighbour under (b, a); an outline edge normally has no such entry.
    std::unordered_map<std::uint64_t, int> owner;
    owner.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles) {
        const int id = static_cast<int>(pieces.size());
        pieces.emplace_back(t.begin(), t.end());
        for (std::size_t k = 0; k < 3; ++k) {
            owner[EdgeKey(t[k], t[(k + 1) % 3])] = id;
        }
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        bool grew = true;
        while (grew && !pieces[p].empty()) {
            grew = false;
            std::vector<int>& piece = pieces[p];
            for (std::size_t k = 0; k < piece.size(); ++k) {
                const int a = piece[k];
                const int b = piece[(k + 1) % piece.size()];
                const auto across = owner.find(EdgeKey(b, a));
                if (across == owner.end() || across->second == static_cast<int>(p)) {
                    continue;
                }
                std::vector<int>& other = pieces[static_cast<std::size_t>(across->second)];
                // The two shared corners are counted in both pieces, hence the minus 2: two
                // triangles make 3 + 3 - 2 = 4 corners.
                if (other.empty() || piece.size() + other.size() - 2 > maxCorners) {
                    continue;
                }
                std::vector<int> merged = Merge(ring, piece, other, a, b);
                if (merged.empty()) {
                    continue;
                }
                owner.erase(EdgeKey(a, b));
                owner.erase(EdgeKey(b, a));
                // The absorbed piece's remaining edges now belong to p. Without this, later
                // lookups would lead to the emptied piece and miss a possible merge.
                for (std::size_t e = 0; e < other.size(); ++e) {
                    const std::uint64_t key = EdgeKey(other[e], other[(e + 1) % other.size()]);
                    if (auto it = owner.find(key); it != owner.end()) {
                        it->second = static_cast<int>(p);
                    }
                }
                // Emptied but left in place, because owner stores positions in pieces; erasing
                // happens once the merging is over.
                other.clear();
                piece = std::move(merged);
                grew = true;
                // The piece has a new corner list, so the scan over its edges starts again from
                // the first.
                break;
            }
        }
    }
    std::erase_if(pieces, [](const std::vector<int>& piece) { return piece.empty(); });
    return pieces;
}

}  // namespace

std::vector<std::vector<int>> ConvexPartition(std::span<const GridPoint> ring, int maxCorners) {
    // Rejecting small limits here also keeps a negative maxCorners from becoming a huge unsigned
    // value in the cast below.
    if (ring.size() < 3 || maxCorners < 3) {
        return {};
    }
    const std::vector<Triangle> triangles = EarClipper(ring).Run();
    return MergePieces(ring, triangles, static_cast<std::size_t>(maxCorners));
}

}  // namespace engine
