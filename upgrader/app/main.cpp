/*
 * Hands the process arguments to CUpgraderApp::Run and returns its result as the exit status.
 */
#include "upgrader/upgrader_app.h"

int main(int argc, char** argv)
{
    return CUpgraderApp::Run(argc, argv);
}
