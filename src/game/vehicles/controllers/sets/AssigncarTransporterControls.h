#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

namespace hy {
class Object;
}

/// The flat-bed transporter's buttons: bed tilt, bed slide, tail slope and the car slide, in two groups
/// (going down, going up) chosen by the bed's half when the panel shows.
class AssigncarTransporter1Controls : public ControlSetBase {
public:
    static inline hy::Ref<AssigncarTransporter1Controls> instance;
    hy::Ref<hy::EventTrigger> Up, Down, forward, back, rotateUp, rotateDown, carslideUp, carslideDown;
    hy::Ref<hy::Object> GoingDownButtons, GoingUpButtons;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void OnDownDown(const hy::PointerEvent*);
    void OnUpDown(const hy::PointerEvent*);
    void onBackDown(const hy::PointerEvent*);
    void onForwardDown(const hy::PointerEvent*);
    void onRotateUpDown(const hy::PointerEvent*);
    void onRotateDownDown(const hy::PointerEvent*);
    void onslideUpDown(const hy::PointerEvent*);
    void onslideDownDown(const hy::PointerEvent*);
    void stopOperating(const hy::PointerEvent*);
};

/// The two-door transporter's buttons: each door open and closed, the ramp up and down, in two groups.
class AssigncarTransporter2Controls : public ControlSetBase {
public:
    static inline hy::Ref<AssigncarTransporter2Controls> instance;
    hy::Ref<hy::EventTrigger> doorLopen, doorLclose, doorRopen, doorRclose, rotateUp, rotateDown;
    hy::Ref<hy::Object> GoingDownButtons, GoingUpButtons;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void OnDownLDown(const hy::PointerEvent*);
    void OnUpLDown(const hy::PointerEvent*);
    void OnDownRDown(const hy::PointerEvent*);
    void OnUpRDown(const hy::PointerEvent*);
    void onRotateUpDown(const hy::PointerEvent*);
    void onRotateDownDown(const hy::PointerEvent*);
    void stopOperating(const hy::PointerEvent*);
};

/// The dock transporter's buttons: the dock down and up, the ramp up and down, in two groups.
class AssigncarTransporter3Controls : public ControlSetBase {
public:
    static inline hy::Ref<AssigncarTransporter3Controls> instance;
    hy::Ref<hy::EventTrigger> Up, Down, rotateUp, rotateDown;
    hy::Ref<hy::Object> GoingDownButtons, GoingUpButtons;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void OnDownDown(const hy::PointerEvent*);
    void OnUpDown(const hy::PointerEvent*);
    void onRotateUpDown(const hy::PointerEvent*);
    void onRotateDownDown(const hy::PointerEvent*);
    void stopOperating(const hy::PointerEvent*);
};
