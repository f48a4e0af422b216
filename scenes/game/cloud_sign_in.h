#pragma once

#include <functional>

namespace Client::Scene::Game {

// The title's sign-in and cloud load through the platform's cloud-save service. Without a
// service both answer false at once.
class CloudSignIn {
public:
    using Done = std::function<void(bool success)>;
    struct Service {
        std::function<void(Done)> sign_in;  // automatic cloud load off
        std::function<void(Done)> load;
    };
    static void SetService(Service service);
    static void SignIn(Done done);
    static void Load(Done done);

private:
    static inline Service service_;
};

}  // namespace Client::Scene::Game
