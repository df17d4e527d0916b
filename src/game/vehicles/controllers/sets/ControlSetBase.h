#pragma once
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

/// Shared part of the on-screen equipment control sets: a panel of hold buttons whose presses start one
/// motion of a part controller and whose releases stop it. A set binds its buttons once, at its first
/// frame; showing the panel again adds nothing. A release reaches the button that took the press wherever
/// the finger is lifted, so a motion never keeps running after the finger slid off its button.
class ControlSetBase : public hy::Component {
protected:
    /// Appends a press and a release listener to `eventTrigger`, behind any it already has. The listeners
    /// call the set's handlers only while the set exists; a missing element is skipped.
    template <class T>
    void AddEventTriggerListeners(const hy::Ref<hy::EventTrigger>& eventTrigger,
                                  void (T::*pointerDownAction)(const hy::PointerEvent*),
                                  void (T::*pointerUpAction)(const hy::PointerEvent*)) {
        if (!eventTrigger) return;
        listen<T>(eventTrigger->onPointerDownEvent, pointerDownAction);
        listen<T>(eventTrigger->onPointerUpEvent, pointerUpAction);
    }
    /// The same with the drag kinds (every drag movement, and the end of the drag).
    template <class T>
    void AddDragListeners(const hy::Ref<hy::EventTrigger>& eventTrigger, void (T::*dragAction)(const hy::PointerEvent*),
                          void (T::*endDragAction)(const hy::PointerEvent*)) {
        if (!eventTrigger) return;
        listen<T>(eventTrigger->onDragEvent, dragAction);
        listen<T>(eventTrigger->onEndDragEvent, endDragAction);
    }
    /// The press (the release) of the button `name`: logs it and, while there is a `Controller`, calls `op`
    /// on it.
    template <class Controller, class Op>
    static void pressed(const char* name, Op op) {
        hy::log::debug("{} button pressed down.", name);
        if (auto c = Controller::instance) (c.get()->*op)();
    }
    template <class Controller, class Op>
    static void released(const char* name, Op op) {
        hy::log::debug("{} button released.", name);
        if (auto c = Controller::instance) (c.get()->*op)();
    }
    /// Takes the panel's own icon off the map, when the panel carries one.
    void hidePanelMapIcon();

private:
    /// Appends a listener to `event` that calls the set's `action` while the set exists.
    template <class T>
    void listen(hy::Event<>& event, void (T::*action)(const hy::PointerEvent*)) {
        hy::Ref<T> self(static_cast<T*>(this));
        event.add([self, action] {
            if (self) (self.get()->*action)(nullptr);
        });
    }
};
