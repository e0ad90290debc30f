#pragma once
// The client's command line: the replay file handed over by the shell, the server overrides
// and the switch that allows a second instance. Plain text in, plain values out.
#include <string>
#include <vector>

// Finds option, then a blank and a double quote after it; the value runs to the next double
// quote followed by a blank, else to the next double quote. False when any of them is missing.
bool GetCommandLineOption(const std::string& option, std::string& out, const std::string& commandLine);

struct ClientCommandLine {
    bool allowSecondInstance = false; // " lotsa "
    std::string replayPath; // empty: none
    std::string replayFolder; // "-prgdir"
    std::string gameServer; // "-s", lower case
    std::string listServer; // "-l", lower case
    int ssl = -1; // "-ssl": 1 yes, 0 no, -1 not given
};

ClientCommandLine ParseClientCommandLine(const std::string& commandLine);
// The arguments as one command line: option values are quoted, so that the registered
// ".replay" command and typed options read alike; a closing blank ends the last word.
std::string JoinCommandLine(const std::vector<std::string>& arguments);
