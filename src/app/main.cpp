/*
 * Runs the app with the parsed options, or exits at once when the parser already returns an exit
 * code.
 */
#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    hideout::AppOptions options;
    if (auto code = hideout::ParseCommandLine(argc, argv, options, std::cout, std::cerr)) return *code;
    hideout::App app(std::move(options));
    return app.Run();
}
