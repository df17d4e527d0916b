#pragma once
#include <string>

/// Sends one named analytics event. Callers send only while "QuorRaDB" is 0.
class CustomAnalytics {
public:
    /// Replaces every space in the name with "_" and logs the event; a failure is only logged.
    static void eventMessage(const std::string& name);
};
