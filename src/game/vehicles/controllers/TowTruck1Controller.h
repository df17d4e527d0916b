#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// Tow truck 1's arm: it slides up and down along its local up axis between two heights while its rope
/// shortens and lengthens, with the hook and rod highlighted while it moves. The hub's tow steps also drive
/// the arm's animator ("Up", "Down").
class TowTruck1Controller : public PartController {
public:
    static inline hy::Ref<TowTruck1Controller> instance;
    /// The sliding arm and its rope (scaled on y).
    hy::Ref<hy::Object> movingPart;
    hy::Ref<hy::Object> rope;
    /// Local heights of the arm.
    float ylimitup = 150;
    float ylimitdown = -5;
    float upDownRate = 1;
    float ropeupDownRate = 1;
    bool moveup = false;
    bool moveDown = false;
    /// The hook and the rod, their highlight materials and the normal ones release puts back.
    hy::Ref<hy::Renderer> Mathook;
    hy::Ref<hy::Renderer> MatRod;
    hy::MaterialPtr materialToBeChangeWithhook;
    hy::MaterialPtr materialToBeChangeWithrod;
    hy::MaterialPtr tempMaterialsparthook;
    hy::MaterialPtr tempMaterialspartrod;

    TowTruck1Controller();
    void partMoveup();
    void partMoveDown();
    void onStart() override;
    void onUpdate() override;

private:
    void highlightParts();
};
