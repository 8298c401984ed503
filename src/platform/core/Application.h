#pragma once
// The running program as the game sees it: a request to stop, with an exit code and a reason
// (for example game data that cannot be used). The window and headless loops check it every
// frame and end the run with that code.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

class Application : public WorldService {
public:
    explicit Application(World&) {}

    // The first request wins; later ones only add an error line.
    void RequestQuit(int exitCode, std::string reason) {
        if (quitRequested) {
            Log::Error("Quit already requested; ignoring: " + reason);
            return;
        }
        quitRequested = true;
        code = exitCode;
        why = std::move(reason);
    }
    bool IsQuitRequested() const { return quitRequested; }
    int ExitCode() const { return code; }
    const std::string& Reason() const { return why; }

private:
    bool quitRequested = false;
    int code = 0;
    std::string why;
};

}  // namespace hideout
