#pragma once
// The upgrader program: started by the client with its skin code (and " beta"), it shows the
// progress window, runs the upgrade and starts the client again.
class CUpgraderApp {
public:
    // The program's whole run; 0 also when it ends at once on an empty command line.
    static int Run(int argc, char** argv);
};
