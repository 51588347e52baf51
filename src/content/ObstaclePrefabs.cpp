// Solid obstacles: blocks, spikes, walls and bars. Their collision comes from the catalogue's
// collision set-up; the looks here are sized to match it (a wall stamped over three columns is
// three cells wide, a bar stamped in high air hangs at that height).
#include <string>
#include <vector>

#include "content/BuiltinPrefabs.h"
#include "content/PrefabParts.h"
#include "look/EnemyDesign.h"

namespace velvane {
namespace {

using P = Parts::Piece;

/// A look the piece takes under level style `style` (entry 0 of the level style).
struct Variant {
    // Used twice by Build: as the key pushed into the design's style list and in the node name, so
    // style 2 lives under "style2". Keep it unique within one obstacle, or two nodes share a name
    // and a key.
    int style;
    std::vector<P> pieces;
};

/// Where a piece meets the ground, in cells, when its body reaches beyond its own cell.
struct Foot {
    float width = 0;  // 0: the base plate's width
    float depth = 1;
    float x = 0, z = 0;
};

// One row of the table below: plain data that Build turns into objects each time the prefab is
// asked for. The name is a bare pointer, so it has to point at a string literal or something else
// that outlives the registry.
struct Obstacle {
    const char* name;
    // In cells. Zero also leaves out the glowing rim, which is why the hanging bars and the arch
    // use it.
    float baseWidth;  // 0: no base plate
    std::vector<P> pieces;
    std::vector<Variant> variants = {};  // with variants, `pieces` is the default look
    // Needed only when the body is longer or off-centre compared with the base plate. block.long
    // covers two cells in z, so it gives depth 2 and z 0.5, and the rim then runs from -0.5 to
    // 1.5.
    Foot foot = {};
};

// Four cones per column, at 0.22 either side of the column's centre in x and z. The columns are
// centred on the origin: with three of them the centres are -1, 0 and 1, so the first pair in x
// sits at -1.22 and -0.78. A piece is placed by its middle, hence half the height in y to stand it
// on the ground.
std::vector<P> SpikeRow(int columns, float height, float radius) {
    std::vector<P> out;
    for (int c = 0; c < columns; ++c)
        for (float x : {-0.22f, 0.22f})
            for (float z : {-0.22f, 0.22f})
                out.push_back({P::kCone, {radius, height, 0}, {float(c) - (columns - 1) * 0.5f + x, height * 0.5f, z}, {}, "spike"});
    return out;
}

// The whole table, built anew on each call. Sizes are in cells, and a piece's position is its
// middle: a slab 0.6 high standing on the ground has y 0.3. A new row needs its own name, as that
// is the key it is registered under, and a size that agrees with its collision set-up.
std::vector<Obstacle> Obstacles() {
    // Lies on a block 0.6 high: 0.06 thick with its middle at 0.63, it spans 0.60 to 0.66. It is
    // 0.02 wider than the block, so their side faces don't coincide and flicker.
    const P cap{P::kSlab, {0.82f, 0.06f, 0.82f}, {0, 0.63f, 0}, {}, "obstacleTop"};
    // Each row is name, base width, default pieces, then variants and foot where needed; an empty
    // {} skips the variants to reach the foot. For hanging pieces the underside is what matters:
    // bar.low is 1.4 high around 1.75, so it ends at 1.05, and its glow strip is centred exactly
    // there.
    return {
        {"block.low", 1, {{P::kSlab, {0.8f, 0.6f, 0.8f}, {0, 0.3f, 0}}, cap},
         {{1, {{P::kPyramid, {0.56f, 0.6f, 0}, {0, 0.3f, 0}, {0, 45, 0}}, {P::kGem, {0.12f, 0, 0}, {0, 0.66f, 0}, {}, "obstacleTop"}}},
          {2, {{P::kCylinder, {0.4f, 0.6f, 0}, {0, 0.3f, 0}}, {P::kCylinder, {0.42f, 0.06f, 0}, {0, 0.63f, 0}, {}, "obstacleTop"}}}}},
        {"spikes", 1, SpikeRow(1, 0.5f, 0.16f)},
        {"block.tall", 1, {{P::kSlab, {0.8f, 1.6f, 0.8f}, {0, 0.8f, 0}}, {P::kSlab, {0.82f, 0.06f, 0.82f}, {0, 1.63f, 0}, {}, "obstacleTop"}},
         {{1, {{P::kPyramid, {0.56f, 0.9f, 0}, {0, 0.45f, 0}, {0, 45, 0}}, {P::kPyramid, {0.46f, 0.8f, 0}, {0, 1.2f, 0}, {0, 45, 0}, "obstacleTop"}}},
          {2, {{P::kCylinder, {0.4f, 1.6f, 0}, {0, 0.8f, 0}}, {P::kSphere, {0.3f, 0, 0}, {0, 1.6f, 0}, {}, "obstacleTop"}}}}},
        {"pillar", 1, {{P::kCylinder, {0.35f, 3.2f, 0}, {0, 1.6f, 0}}, {P::kCylinder, {0.4f, 0.1f, 0}, {0, 3.2f, 0}, {}, "obstacleTop"}}},
        {"block.long", 1, {{P::kSlab, {0.8f, 0.6f, 1.8f}, {0, 0.3f, 0.5f}}, {P::kSlab, {0.82f, 0.06f, 1.82f}, {0, 0.63f, 0.5f}, {}, "obstacleTop"}}, {}, {1, 2, 0, 0.5f}},
        {"wall.wide3", 3, {{P::kSlab, {2.8f, 1.6f, 0.5f}, {0, 0.8f, 0}}, {P::kBox, {2.82f, 0.08f, 0.52f}, {0, 1.6f, 0}, {}, "obstacleTop"}}},
        {"block.wide3", 3, {{P::kSlab, {2.8f, 0.6f, 0.8f}, {0, 0.3f, 0}}, {P::kSlab, {2.82f, 0.06f, 0.82f}, {0, 0.63f, 0}, {}, "obstacleTop"}}},
        {"block.cube", 1, {{P::kSlab, {0.9f, 0.9f, 0.9f}, {0, 0.45f, 0}, {0, 12, 0}}},
         {{1, {{P::kGem, {0.55f, 0, 0}, {0, 0.55f, 0}, {0, 12, 0}}}}, {2, {{P::kSphere, {0.47f, 0, 0}, {0, 0.47f, 0}}}}}},
        {"wall.wide2L", 1, {{P::kSlab, {1.8f, 1.6f, 0.5f}, {-0.5f, 0.8f, 0}}, {P::kBox, {1.82f, 0.08f, 0.52f}, {-0.5f, 1.6f, 0}, {}, "obstacleTop"}}, {}, {2, 1, -0.5f, 0}},
        {"wall.wide2R", 1, {{P::kSlab, {1.8f, 1.6f, 0.5f}, {0.5f, 0.8f, 0}}, {P::kBox, {1.82f, 0.08f, 0.52f}, {0.5f, 1.6f, 0}, {}, "obstacleTop"}}, {}, {2, 1, 0.5f, 0}},
        {"spikes.wide3", 3, SpikeRow(3, 0.5f, 0.16f)},
        // The high bar hangs from above, well over the ball's head: its glow on the underside shows
        // where a jump would meet it.
        {"bar.high", 0,
         {{P::kBox, {1.0f, 0.25f, 0.25f}, {0, 2.3f, 0}, {}, "obstacleTop"},
          {P::kCylinder, {0.03f, 1.2f, 0}, {0, 3.0f, 0}},
          {P::kBox, {1.02f, 0.04f, 0.27f}, {0, 2.17f, 0}, {}, "hazardGlow"}}},
        {"bar.low", 0, {{P::kSlab, {0.9f, 1.4f, 0.2f}, {0, 1.75f, 0}, {}, "obstacleTop"}, {P::kBox, {0.92f, 0.05f, 0.22f}, {0, 1.05f, 0}, {}, "hazardGlow"}}},
        {"saw", 1, {{P::kCylinder, {0.42f, 0.06f, 0}, {0, 0.42f, 0}, {0, 0, 90}, "spike"}, {P::kCylinder, {0.1f, 0.12f, 0}, {0, 0.42f, 0}, {0, 0, 90}}}},
        {"spikeball", 1,
         {{P::kSphere, {0.32f, 0, 0}, {0, 0.75f, 0}},
          {P::kCone, {0.1f, 0.3f, 0}, {0, 1.15f, 0}, {}, "spike"},
          {P::kCone, {0.1f, 0.3f, 0}, {0.4f, 0.75f, 0}, {0, 0, -90}, "spike"},
          {P::kCone, {0.1f, 0.3f, 0}, {-0.4f, 0.75f, 0}, {0, 0, 90}, "spike"},
          {P::kCone, {0.1f, 0.3f, 0}, {0, 0.75f, 0.4f}, {90, 0, 0}, "spike"},
          {P::kCone, {0.1f, 0.3f, 0}, {0, 0.75f, -0.4f}, {-90, 0, 0}, "spike"},
          {P::kCylinder, {0.05f, 0.45f, 0}, {0, 0.22f, 0}}}},
        {"crusher", 1, {{P::kSlab, {0.9f, 1.4f, 1.8f}, {0, 0.7f, 0.5f}}, {P::kBox, {0.92f, 0.1f, 1.82f}, {0, 1.4f, 0.5f}, {}, "obstacleTop"}}, {}, {1, 2, 0, 0.5f}},
        {"pyramid", 1, {{P::kPyramid, {0.55f, 0.8f, 0}, {0, 0.4f, 0}, {0, 45, 0}}}},
        {"cone", 1, {{P::kCone, {0.3f, 0.7f, 0}, {0, 0.35f, 0}, {}, "obstacleTop"}}},
        {"hurdle", 3,
         {{P::kBox, {2.8f, 0.15f, 0.15f}, {0, 0.45f, 0}, {}, "obstacleTop"},
          {P::kCylinder, {0.05f, 0.5f, 0}, {-1.35f, 0.25f, 0}},
          {P::kCylinder, {0.05f, 0.5f, 0}, {1.35f, 0.25f, 0}}}},
        {"barrel", 1, {{P::kCylinder, {0.3f, 0.7f, 0}, {0, 0.35f, 0}}, {P::kCylinder, {0.31f, 0.05f, 0}, {0, 0.5f, 0}, {}, "obstacleTop"}}},
        {"arch", 0,
         {{P::kSlab, {1.0f, 0.3f, 0.4f}, {0, 2.25f, 0}, {}, "obstacleTop"},
          {P::kBox, {1.02f, 0.04f, 0.42f}, {0, 2.1f, 0}, {}, "hazardGlow"},
          {P::kBox, {0.08f, 2.1f, 0.3f}, {-0.46f, 1.05f, 0}},
          {P::kBox, {0.08f, 2.1f, 0.3f}, {0.46f, 1.05f, 0}}}},
        {"wall.wide5", 5, {{P::kSlab, {4.8f, 1.6f, 0.5f}, {0, 0.8f, 0}}, {P::kBox, {4.82f, 0.08f, 0.52f}, {0, 1.6f, 0}, {}, "obstacleTop"}}},
        {"block.stack", 1, {{P::kSlab, {0.8f, 0.6f, 0.8f}, {0, 0.3f, 0}}, {P::kSlab, {0.7f, 0.6f, 0.7f}, {0, 0.9f, 0}, {0, 20, 0}}}},
        {"block.half", 1, {{P::kSlab, {0.8f, 0.35f, 0.8f}, {0, 0.175f, 0}}, {P::kSlab, {0.82f, 0.05f, 0.82f}, {0, 0.37f, 0}, {}, "obstacleTop"}}},
        {"post", 1, {{P::kCylinder, {0.12f, 1.2f, 0}, {0, 0.6f, 0}}, {P::kSphere, {0.16f, 0, 0}, {0, 1.25f, 0}, {}, "obstacleTop"}}},
        {"spikes.tall", 1, {{P::kCone, {0.3f, 1.2f, 0}, {0, 0.6f, 0}, {}, "spike"}}},
        {"block.slab2", 1, {{P::kSlab, {1.8f, 0.6f, 0.8f}, {0.5f, 0.3f, 0}}, {P::kSlab, {1.82f, 0.06f, 0.82f}, {0.5f, 0.63f, 0}, {}, "obstacleTop"}}, {}, {2, 1, 0.5f, 0}},
    };
}

// Numbering restarts at part0 on each call, so names are unique only under one parent. That is
// enough, since Build gives each look its own node.
void AddShapes(PrefabKit& kit, SceneObject& parent, const std::vector<P>& pieces) {
    int i = 0;
    for (const P& p : pieces)
        Parts::Shape(kit, &parent, "part" + std::to_string(i++), Parts::PieceMesh(p), p.material, p.pos, p.euler);
}

// Makes one fresh object tree from the row, which it only reads, so the same row can be built any
// number of times. The base and rim hang directly on the root and are shared by all looks; only
// the pieces change with the style.
SceneObject& Build(PrefabKit& kit, const Obstacle& o) {
    // Without a base plate the width still has to be given, so 1 is passed instead of 0.
    SceneObject& root = Parts::CatalogueRoot(kit, o.name, o.baseWidth > 0, -4.0f, o.baseWidth > 0 ? o.baseWidth : 1.0f);
    // Everything standing on the ground that kills wears the glowing rim around its foot.
    if (o.baseWidth > 0) {
        // wall.wide2L keeps a base one cell wide but its foot is 2 wide at x -0.5, so the rim
        // spans -1.5 to 0.5. wall.wide3 leaves the foot's width at 0 and gets the base's 3.
        const Foot& f = o.foot;
        const P rim = Parts::HazardRim(f.width > 0 ? f.width : o.baseWidth, f.depth, {f.x, 0, f.z});
        Parts::Shape(kit, &root, "rim", Parts::PieceMesh(rim), rim.material, rim.pos);
    }
    // A single look needs no switching, so its pieces go straight under the root and no
    // EnemyDesign is added.
    if (o.variants.empty()) {
        AddShapes(kit, root, o.pieces);
        return root;
    }
    // Style-aware: each look under its own node, the one matching the level style shown.
    auto& design = root.AddComponent<EnemyDesign>();
    design.geralType = true;
    SceneObject& standard = Parts::Node(kit, &root, "default");
    AddShapes(kit, standard, o.pieces);
    // The default look is left active, so the obstacle is visible as built, before a style is
    // chosen.
    design.defaultStyle = {&standard};
    for (const Variant& v : o.variants) {
        SceneObject& look = Parts::Node(kit, &root, "style" + std::to_string(v.style));
        AddShapes(kit, look, v.pieces);
        // Hidden from the start; otherwise it would be drawn inside the default look.
        look.SetActive(false);
        design.styles.push_back({v.style, {&look}});
    }
    return root;
}

}  // namespace

void RegisterObstaclePrefabs(PrefabRegistry& r) {
    // The temporary vector lives until the loop ends, and the non-const reference lets each row be
    // moved out of it.
    for (Obstacle& o : Obstacles()) {
        const std::string name = o.name;
        // The builder owns its row, because the table is gone once this function returns. A
        // reference captured here would dangle by the time a prefab is built.
        r.Register(name, [o = std::move(o)](PrefabKit& kit) -> SceneObject& { return Build(kit, o); });
    }
}

}  // namespace velvane
